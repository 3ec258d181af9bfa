#pragma once
// The configurations an index names (TVBox "urls"), shown by name in the source window in
// place of the import preview; choosing one (双击, or 导入所选配置) imports its address.
#include <QWidget>
#include <vector>

#include "sources/source_import.h"

class QListWidget;
class QPushButton;

namespace sources::gui {

class ConfigChoice final : public QWidget {
    Q_OBJECT
public:
    explicit ConfigChoice(QWidget* parent);

    void Show(const std::vector<ImportConfig>& configs);

signals:
    void chosen(const QString& name, const QString& address);

private:
    void ChooseCurrent();

    std::vector<ImportConfig> configs_;
    QListWidget* list_ = nullptr;
    QPushButton* choose_ = nullptr;
};

}  // namespace sources::gui
