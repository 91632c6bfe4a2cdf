/*
 * Holds the layout of the three taps as constant data, one entry per control, with a single value
 * where the taps agree and exceptions where they differ. TapGroup reads the entries to create and
 * stack its controls, and Form1 reads the two window-level frames to stack them across taps. Tab
 * positions form one sequence for the whole window, 0 to 33 with no repeats, so a new control
 * needs a number not yet used in any entry.
 */
#include "window/tap_group_template.h"

namespace window::tap_template {

using tap::TapId;
using toolkit::Font;
using toolkit::TextAlign;

namespace {
// The fonts must stay above the entries: objects in one source file are initialised from top to
// bottom, and the entries copy them.
const Font Arial975Bold{"Arial", 9.75, 700};
const Font Arial975{"Arial", 9.75, 400};
const Font Arial12Bold{"Arial", 12, 700};
const Font Arial12{"Arial", 12, 400};
const Font SansSerif825Bold{"MS Sans Serif", 8.25, 700};

// Columns are 3240 twips apart; a group frame 2900 wide leaves a gap of 340. Group and DIO frames
// share these values so that they stay aligned.
constexpr PerTap<toolkit::Twips> ColumnLeft =
    PerTap<toolkit::Twips>(240).except(TapId::Tap2, 3480).except(TapId::Tap3, 6720);
} // namespace

// Places 3 to 5 here and 0 to 2 in DioFrame make up one order, since Form1 stacks all six frames
// together.
const ControlTemplate GroupFrame{
    .name = {"Frame1", "Frame2", "Frame3"},
    .left = ColumnLeft,
    .top = PerTap(600).except(TapId::Tap3, 720),
    .width = 2900,
    .height = 6855,
    .tabIndex = {0, 1, 2},
    .stacking = {5, 4, 3},
    .caption = {"TAP 1", "TAP 2", "TAP 3"},
    .font = Arial975Bold,
};

const ControlTemplate QuantityFrame{
    .name = {"Frame4", "Frame8", "Frame9"},
    .left = 240,
    .top = 360,
    .width = 1215,
    .height = 855,
    .tabIndex = {7, 18, 19},
    .stacking = {0, 4, 3},
    .caption = "Quantity",
    .font = SansSerif825Bold,
};

// No stacking is given because the list is the only control in its frame and its place is never
// read.
const ControlTemplate QuantityList{
    .name = {"Combo1", "Combo2", "Combo3"},
    .left = 120,
    .top = 360,
    .width = 855,
    .height = 315,
    .tabIndex = {8, 20, 21},
};

const ControlTemplate EnableButton{
    .name = {"txtEnable1", "txtEnable2", "txtEnable3"},
    .left = 240,
    .top = PerTap(1320).except(TapId::Tap3, 1440),
    .width = 1215,
    .height = 615,
    .tabIndex = {4, 22, 24},
    .stacking = {3, 3, 2},
    .caption = "Enable Tap",
    .font = Arial12Bold,
};

// Starts 105 twips below the enable button in every tap: 1320 + 615 + 105 = 2040, and for tap 3
// 1440 + 615 + 105 = 2160. Move the two together.
const ControlTemplate ResetButton{
    .name = {"txtReset1", "txtReset2", "txtReset3"},
    .left = 240,
    .top = PerTap(2040).except(TapId::Tap3, 2160),
    .width = 1215,
    .height = 615,
    .tabIndex = {5, 23, 25},
    .stacking = {2, 2, 1},
    .caption = "Reset Tap",
    .font = Arial12Bold,
};

const ControlTemplate OnOffButton{
    .name = {"TapOnOff1", "TapOnOff2", "TapOnOff3"},
    .left = 240,
    .top = 3000,
    .width = 1215,
    .height = 495,
    .tabIndex = {3, 26, 27},
    .stacking = {4, 1, 0},
    .caption = "Tap Off",
    .font = Arial975,
};

// The nullptr is what marks the control as absent from tap 3; the -1 values only fill the slot.
// The caption ends at 3975, 15 twips below the top of the box, which is stacked in front of it.
const ControlTemplate RemainingCaption{
    .name = {"Label8", "Label11", nullptr},
    .left = 240,
    .top = 3720,
    .width = PerTap(1335).except(TapId::Tap2, 1455),
    .height = 255,
    .tabIndex = {17, 33, -1},
    .stacking = {5, 5, -1},
    .caption = "Remaining",
    .font = Arial975,
    .align = TextAlign::Centre,
};

const ControlTemplate RemainingBox{
    .name = {"Text1", "Text2", nullptr},
    .left = 240,
    .top = 3960,
    .width = PerTap(1335).except(TapId::Tap2, 1455),
    .height = 285,
    .tabIndex = {6, 32, -1},
    .stacking = {1, 0, -1},
};

const ControlTemplate QuantityDisplay{
    .name = {"Label1", "Label2", "Label3"},
    .left = 2040,
    .top = 600,
    .width = 735,
    .height = 375,
    .tabIndex = {9, 30, 31},
    .stacking = {7, 7, 4},
    .font = Arial975Bold,
    .align = TextAlign::Centre,
};

const ControlTemplate GlassOutline{
    .name = {"Shape7", "Shape8", "Shape9"},
    .left = 2280,
    .top = 1200,
    .width = 375,
    .height = PerTap(5000).except(TapId::Tap3, 4995),
    .stacking = {6, 8, 5},
};

// Shares left, top and width with the outline and contents, so a growing height covers the
// contents from the top down. At 2500 in tap 1, the lower half of the 5000 glass would still show.
const ControlTemplate DrainBar{
    .name = {"Shape1", "Shape2", "Shape3"},
    .left = 2280,
    .top = 1200,
    .width = 375,
    .height = PerTap(15).except(TapId::Tap3, 4995),
    .stacking = {8, 6, 7},
};

const ControlTemplate Contents{
    .name = {"Shape4", "Shape5", "Shape6"},
    .left = 2280,
    .top = 1200,
    .width = 375,
    .height = PerTap(5000).except(TapId::Tap2, 4995).except(TapId::Tap3, 4995),
    .stacking = {9, 9, 6},
};

// Tap 3 starts 120 lower but is 120 shorter, so all three frames end at 8535.
const ControlTemplate DioFrame{
    .name = {"Frame5", "Frame6", "Frame7"},
    .left = ColumnLeft,
    .top = PerTap(7560).except(TapId::Tap3, 7680),
    .width = 2895,
    .height = PerTap(975).except(TapId::Tap3, 855),
    .tabIndex = {10, 11, 12},
    .stacking = {2, 1, 0},
    .caption = {"TAP 1 DIO", "TAP 2 DIO", "TAP 3 DIO"},
};

const ControlTemplate SolenoidCaption{
    .name = {"Label4", "Label6", "Label9"},
    .left = 120,
    .top = 360,
    .width = PerTap(1575).except(TapId::Tap2, 1695).except(TapId::Tap3, 1695),
    .height = 375,
    .tabIndex = {13, 15, 28},
    .stacking = 1,
    .caption = "Brew Solenoid",
    .font = Arial12,
    .align = PerTap(TextAlign::Centre).except(TapId::Tap3, TextAlign::Left),
};

// The matching red background is not part of the entry; indicatorOptions adds it, so the starting
// caption and colour have to be changed together.
const ControlTemplate SolenoidIndicator{
    .name = {"Label5", "Label7", "Label10"},
    .left = 1920,
    .top = 360,
    .width = 735,
    .height = 255,
    .tabIndex = {14, 16, 29},
    .stacking = 0,
    .caption = "OFF",
    .font = Arial12,
    .align = TextAlign::Centre,
};

} // namespace window::tap_template
