# What the panel shows that the tests look for, in the user's own words: the tests' one
# table of the program's texts. The scripts source it, read-panel.py and locate.py read it
# (through panel_tree.py), and the build turns it into panel_strings.h for the C++ tests
# and benchmarks (the texts with a number in them through TapModel), so a text that
# changes in the program changes here once. Plain NAME="text" lines; %1 stands for a
# tap's number, or in QUANTITY_ENTRY for an entry's.
# The window's title, which the menu entry names the panel by too; the expiry warning's
# title and text.
WINDOW_TITLE="Quorvel Example"
WARNING_TITLE="Expired Serving"
WARNING_TEXT="The Tap #%1 Serving Has Expired"
# The accessible names the tests find controls by, as a screen reader reads them: a tap's
# group and its DIO group, and in them the quantity list's group, the buttons, the
# remaining box and the solenoid's caption; the warning's button.
TAP_GROUP="TAP %1"
DIO_GROUP="TAP %1 DIO"
QUANTITY="Quantity"
ENABLE_TAP="Enable Tap"
RESET_TAP="Reset Tap"
TAP_OFF="Tap Off"
TAP_ON="Tap On"
REMAINING="Remaining"
BREW_SOLENOID="Brew Solenoid"
WARNING_OK="OK"
# The solenoid's indicator, off and on; a tap's glass, read as a level; an entry of the
# quantity lists, counted from 1.
SOLENOID_OFF="OFF"
SOLENOID_ON="ON"
GLASS="Tap %1 glass"
QUANTITY_ENTRY="%1 Litre"

# The warning's text for tap $1.
warning_text() {
    echo "${WARNING_TEXT//%1/$1}"
}

# The caption of tap $1's group, and of its DIO group.
tap_group() {
    echo "${TAP_GROUP//%1/$1}"
}

dio_group() {
    echo "${DIO_GROUP//%1/$1}"
}

# Entry $1 of the quantity lists.
quantity_entry() {
    echo "${QUANTITY_ENTRY//%1/$1}"
}
