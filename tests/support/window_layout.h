#pragma once
// Where every control of the two windows belongs, written out here from the product's
// window table rather than read from the window description that the builders read, so
// that a wrong position or size in that description fails the window tests.

#include <cstdint>
#include <span>
#include <stdexcept>

#include "ui/window_description.h"

namespace kevra::testing {

struct ExpectedPlace {
    ui::ControlId id;
    // Pixels from the window's client area, or from the group box's corner for a
    // control inside one.
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};

struct ExpectedWindow {
    int32_t left;
    int32_t top;
    std::span<const ExpectedPlace> places;
};

namespace layout {

using enum ui::ControlId;

inline constexpr ExpectedPlace kMainPlaces[] = {
    {SongList, 8, 8, 248, 176},
    {ScanButton, 264, 8, 88, 32},
    {AboutButton, 264, 48, 88, 32},
    {PanelToggle, 328, 88, 24, 72},
    {SiteLink, 280, 168, 56, 16},
    {Progress, 8, 192, 344, 16},
    {Log, 8, 216, 344, 56},
    {OutputPathLabel, 360, 9, 72, 16},
    {OutputPathChoice, 440, 8, 168, 20},
    {ConverterGroup, 360, 37, 248, 141},
    {ConverterButton1, 8, 16, 232, 32},
    {ConverterButton2, 8, 56, 232, 32},
    {ConverterButton3, 8, 96, 232, 32},
    {ReleaseNotes, 360, 192, 248, 80},
};

inline constexpr ExpectedPlace kAboutPlaces[] = {
    {AboutText, 8, 8, 360, 160},
    {AboutClose, 8, 176, 128, 32},
    {AboutVisit, 240, 176, 128, 32},
    {AboutVersion, 320, 208, 48, 16},
};

}  // namespace layout

inline constexpr ExpectedWindow kExpectedMainWindow{50, 50, layout::kMainPlaces};
inline constexpr ExpectedWindow kExpectedAboutWindow{50, 50, layout::kAboutPlaces};

// The expected place of the control id; the window must list it.
inline const ExpectedPlace& expected_place(const ExpectedWindow& window, ui::ControlId id)
{
    for (const ExpectedPlace& place : window.places) {
        if (place.id == id) {
            return place;
        }
    }
    throw std::out_of_range("no expected place for a control of the window");
}

}  // namespace kevra::testing
