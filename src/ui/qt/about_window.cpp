/*
 * Builds the about dialog from its description, makes its close button accept the dialog and its
 * visit button open the product page, then runs it modally until closed.
 */
#include "ui/qt/about_window.h"

#include <QDialog>
#include <QPushButton>

#include "ui/qt/product_page.h"
#include "ui/qt/window_builder.h"

namespace kevra::ui::qt {

void show_about_window()
{
    QDialog dialog;
    const Controls controls = build_window(dialog, about_window());
    QObject::connect(&controls.get<QPushButton>(ControlId::AboutClose), &QPushButton::clicked, &dialog,
                     &QDialog::accept);
    QObject::connect(&controls.get<QPushButton>(ControlId::AboutVisit), &QPushButton::clicked, &dialog,
                     open_product_page);
    dialog.exec();
}

}  // namespace kevra::ui::qt
