#pragma once
// The product's web page, opened in the user's default browser.

namespace kevra::ui::qt {

void open_product_page();

}  // namespace kevra::ui::qt
