/*
 * Filters out Label relations whose other end has the Grouping role; an entry with a null
 * interface is kept, not dereferenced.
 */
#include "toolkit/private/accessible_relations.h"

namespace toolkit {

AccessibleRelations withoutFrameLabel(AccessibleRelations relations) {
    relations.removeIf([](const QPair<QAccessibleInterface*, QAccessible::Relation>& relation) {
        return relation.second == QAccessible::Label && relation.first &&
               relation.first->role() == QAccessible::Grouping;
    });
    return relations;
}

} // namespace toolkit
