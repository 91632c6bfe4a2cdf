# What the panel shows that the tests look for, in the user's own words: the tests' one
# table of the program's texts. The scripts source it, read-panel.py reads it, and the build
# turns it into panel_strings.h for the C++ tests (through TapModel), so a text that
# changes in the program changes here once. Plain NAME="text" lines; %1 stands for a
# tap's number.
WINDOW_TITLE="Quorvel Example"
WARNING_TITLE="Expired Serving"
WARNING_TEXT="The Tap #%1 Serving Has Expired"

# The warning's text for tap $1.
warning_text() {
    echo "${WARNING_TEXT//%1/$1}"
}
