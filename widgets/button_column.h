#pragma once
// A column of choice buttons (the rankings' six, the slides' seven) whose active button
// sticks out 12 pixels to the left, its right edge level with the others'. The width alone
// tells which button is active: there is no other record of the choice.
namespace widgets {

struct ButtonPlace {
    int x;
    int width;
};

inline constexpr ButtonPlace kActiveButton{29, 80};
inline constexpr ButtonPlace kInactiveButton{41, 68};

inline constexpr ButtonPlace PlaceOf(bool active) {
    return active ? kActiveButton : kInactiveButton;
}
inline constexpr bool IsActiveWidth(int width) { return width == kActiveButton.width; }

}  // namespace widgets
