#include "ui/qt/folder_dialog.h"

#include <QDir>
#include <QFileDialog>

#include "ui/qt/qt_text.h"

namespace kevra::ui::qt {

Text choose_folder(const FolderRequest& request)
{
    QFileDialog dialog(nullptr, to_qstring(request.title), to_qstring(request.start_folder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return {};
    }
    // cleanPath drops a trailing separator except on the root folder itself.
    return trim_both(to_text(QDir::cleanPath(chosen.first())));
}

}  // namespace kevra::ui::qt
