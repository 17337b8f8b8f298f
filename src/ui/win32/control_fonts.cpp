#include "ui/win32/control_fonts.h"

#include "ui/win32/dpi.h"

namespace kevra::ui::win32 {

namespace {

LOGFONTW message_font(UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) == FALSE) {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(metrics.lfMessageFont), &metrics.lfMessageFont);
    }
    // The system reports the font at the system DPI; a window on another monitor
    // needs it at its own.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(system_dpi()));
    return metrics.lfMessageFont;
}

}  // namespace

ControlFonts::ControlFonts(UINT dpi)
{
    LOGFONTW font = message_font(dpi);
    text_ = CreateFontIndirectW(&font);
    font.lfWeight = FW_BOLD;
    font.lfUnderline = TRUE;
    link_ = CreateFontIndirectW(&font);
}

ControlFonts::~ControlFonts()
{
    DeleteObject(text_);
    DeleteObject(link_);
}

}  // namespace kevra::ui::win32
