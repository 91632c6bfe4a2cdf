#pragma once

#include "toolkit/container.h"
#include "toolkit/font.h"
#include "toolkit/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

struct ComboBoxOptions {
    Geometry geometry;
    std::optional<Font> font;
    int tabIndex = -1;
};

// An editable field with a drop-down list. The edit text is the entry chosen, text the
// user typed, or empty; typing never adds entries to the list.
class ComboBox : public Control {
public:
    ComboBox(Container& parent, std::string name, const ComboBoxOptions& options);

    // Adds an entry at the end of the list; the edit text is left as it is.
    void append(std::string_view entry);
    int count() const;
    std::string entry(int index) const;

    std::string editText() const;
    // Setting the edit text clears the choice; the entries stay.
    void setEditText(std::string_view text);
};

} // namespace toolkit
