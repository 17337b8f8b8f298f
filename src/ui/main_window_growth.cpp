#include "ui/main_window_growth.h"

#include <algorithm>

namespace kevra::ui {

namespace {

using enum ControlId;

// The share of the window's extra height that a control's top or height follows. The
// list and the log below it share the extra height, the list taking the odd pixel.
enum class Share {
    None,
    List,
    Log,
    Whole,
};

// How one control follows the window's growth: across, it moves with the right edge or
// widens with it; down, its top and its height follow a share of the extra height.
struct Follow {
    ControlId id;
    bool moves_right;
    bool widens;
    Share top;
    Share height;
};

// Controls that are not listed, those inside the converter's group among them, keep
// their described places.
constexpr Follow kFollows[] = {
    {SongList, false, true, Share::None, Share::List},
    {ScanButton, true, false, Share::None, Share::None},
    {AboutButton, true, false, Share::None, Share::None},
    {PanelToggle, true, false, Share::None, Share::None},
    {SiteLink, true, false, Share::None, Share::None},
    {Progress, false, true, Share::List, Share::None},
    {Log, false, true, Share::List, Share::Log},
    {OutputPathLabel, true, false, Share::None, Share::None},
    {OutputPathChoice, true, false, Share::None, Share::None},
    {ConverterGroup, true, false, Share::None, Share::None},
    {ReleaseNotes, true, false, Share::None, Share::Whole},
};

int32_t share_of(Share share, int32_t extra_height)
{
    const int32_t log_share = extra_height / 2;
    switch (share) {
    case Share::None:
        return 0;
    case Share::List:
        return extra_height - log_share;
    case Share::Log:
        return log_share;
    case Share::Whole:
        return extra_height;
    }
    return 0;
}

}  // namespace

ControlPlace grown_place(const ControlDescription& control, Growth growth)
{
    ControlPlace place{control.left, control.top, control.width, control.height};
    const auto* follow = std::ranges::find(kFollows, control.id, &Follow::id);
    if (follow == std::end(kFollows)) {
        return place;
    }
    place.left += follow->moves_right ? growth.width : 0;
    place.width += follow->widens ? growth.width : 0;
    place.top += share_of(follow->top, growth.height);
    place.height += share_of(follow->height, growth.height);
    return place;
}

Growth growth_of(int32_t width, int32_t height, const PanelState& panel)
{
    return {std::max(width - panel.width, 0), std::max(height - main_window().height, 0)};
}

}  // namespace kevra::ui
