/*
 * Shows the sources in a table and lets the user edit, check, import and export them. Edits from
 * cells and buttons go through Change, which hands them to the store, refills the table from it
 * and reports the result. A check runs on checkJob_ and comes back through CheckReports, filling
 * results_, from which FillRow draws the verdict cells. An import is read by importFetch_ and
 * planned by ShowPlan; plan_ holds it while the preview or the configuration choice stands in for
 * the table, until ConfirmImport applies it or CancelImport drops it.
 */
#include "sources/gui/source_window.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "base/ini_text.h"
#include "sources/subscription_store.h"
#include "widgets/palette.h"
#include "widgets/qt_text.h"

namespace sources::gui {
namespace {

using widgets::ToQString;
using widgets::ToText;

// This order is both the table's column order and the index into kColumns. FillRow makes the
// columns from kVerdict on read-only and paints them by verdict, so a new editable column belongs
// before kVerdict.
enum Column { kOn, kName, kAddress, kVerdict, kStatus, kRows, kTime, kNote, kRecord, kColumnCount };

struct ColumnPlace {
    const char* header;
    int width;
};
const ColumnPlace kColumns[kColumnCount] = {
    {"启用", 44}, {"名称", 110}, {"地址", 260}, {"结果", 64},      {"状态", 64},
    {"行数", 44}, {"用时", 70},  {"说明", 180}, {"近期记录", 150},
};

// The verdicts as the table names and colours them.
struct VerdictLook {
    search::Verdict verdict;
    const char* caption;
    QColor background;
};
// The last four share one background; they are the same verdicts that VerdictMeansFailed accepts.
const VerdictLook kVerdictLooks[] = {
    {search::Verdict::Ok, "可用", QColor(214, 240, 222)},
    {search::Verdict::Empty, "无结果", QColor(250, 243, 205)},
    {search::Verdict::HttpError, "出错", QColor(252, 226, 200)},
    {search::Verdict::Unreadable, "读不懂", QColor(248, 210, 210)},
    {search::Verdict::Refused, "拒绝", QColor(248, 210, 210)},
    {search::Verdict::Timeout, "超时", QColor(248, 210, 210)},
    {search::Verdict::Unreachable, "连不上", QColor(248, 210, 210)},
};

const VerdictLook* LookOf(search::Verdict verdict) {
    // A verdict without an entry gives null, and FillRow then falls back to VerdictName on a white
    // background.
    for (const auto& look : kVerdictLooks)
        if (verdict == look.verdict) return &look;
    return nullptr;
}

struct ButtonPlace {
    const char* name;
    QRect place;
};

// A button of the window at its place, its name as caption and form name.
template <typename Handler>
QPushButton* AddButton(QWidget* window, const ButtonPlace& where, Handler handler) {
    auto* button = new QPushButton(QString::fromUtf8(where.name), window);
    button->setObjectName(QString::fromUtf8(where.name));
    button->setGeometry(where.place);
    // The window is both the button's parent and the context of the connection, so a handler that
    // captures the window is not called once the window is destroyed.
    QObject::connect(button, &QPushButton::clicked, window, handler);
    return button;
}

// A file dialog that deletes itself; opened without a nested loop, its choice comes back as
// a signal.
QFileDialog* FileDialog(QWidget* window, const QString& title, const QString& formName) {
    auto* dialog = new QFileDialog(window, title);
    dialog->setObjectName(formName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

QString Utf8(const std::string& text) {
    // A std::string is read as UTF-8 here; Text holds GBK and goes through ToQString instead.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The check job's reports, on the window's thread.
class SourceWindow::CheckReports final : public CheckSink {
public:
    explicit CheckReports(SourceWindow& window) : window_(window) {}
    void SourceChecked(const search::SiteRecord& record, search::Verdict verdict) override {
        window_.SourceChecked(record, verdict);
    }
    void CheckEnded() override { window_.CheckEnded(); }

private:
    // The window owns this object through checkReports_, so the reference stays good for as long
    // as the object lives.
    SourceWindow& window_;
};

SourceWindow::SourceWindow(SourceStore& store, base::Settings settings, QWidget* parent)
    : QWidget(parent, Qt::Window),
      store_(store),
      settings_(std::move(settings)),
      checkReports_(std::make_unique<CheckReports>(*this)) {
    setObjectName(QStringLiteral("SourceWindow"));
    setWindowTitle(QStringLiteral("资源站"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(980, 520);
    BuildControls();
    BuildSubscriptionControls();
    // Fill writes to the table and to the fold button, so it has to come after the controls are
    // built.
    Fill();
}

SourceWindow::~SourceWindow() {
    // Both stopped at once, so their transfers end together.
    checkJob_.Stop();
    importFetch_.Stop();
}

void SourceWindow::BuildControls() {
    setStyleSheet(
        QStringLiteral("QWidget#SourceWindow { background: white; }QPushButton { background: ") %
        widgets::kBrandGreenCss %
        QStringLiteral("; color: white; border: none; }"
                       "QPushButton:hover { background: rgb(60,160,100); }"
                       "QPushButton:disabled { background: rgb(190,190,190); }"));
    BuildTable();
    BuildListButtons();
    BuildImportControls();
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("资源站消息"));
    message_->setGeometry(10, 456, 960, 56);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The list of sources, and the import's preview in its place.
void SourceWindow::BuildTable() {
    table_ = new QTableWidget(0, kColumnCount, this);
    table_->setObjectName(QStringLiteral("资源站列表"));
    table_->setGeometry(10, 10, 960, 360);
    QStringList headers;
    for (int column = 0; column < kColumnCount; ++column) {
        headers << QString::fromUtf8(kColumns[column].header);
        table_->setColumnWidth(column, kColumns[column].width);
    }
    table_->setHorizontalHeaderLabels(headers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(24);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // itemChanged also fires for cells written by the program, which is why Fill and FillRow block
    // the table's signals. Without that, drawing a row would be taken for an edit and start
    // another Change.
    connect(table_, &QTableWidget::itemChanged, this, &SourceWindow::OnItemChanged);

    // The preview has the same place and size as the table, so one must be hidden while the other
    // shows: ShowPlan swaps them one way and CancelImport swaps them back.
    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName(QStringLiteral("导入预览"));
    preview_->setGeometry(10, 10, 960, 360);
    preview_->setReadOnly(true);
    preview_->hide();
}

// The check and the list's edits, under the list.
void SourceWindow::BuildListButtons() {
    check_ = AddButton(this, {"检测全部", {10, 380, 80, 28}}, [this] { StartCheck(); });
    stop_ = AddButton(this, {"停止", {96, 380, 60, 28}}, [this] { StopCheck(); });
    // StartCheck, StopCheck and CheckEnded switch this button and check_ together, so one is
    // enabled while the other is not.
    stop_->setEnabled(false);
    AddButton(this, {"停用失效", {162, 380, 80, 28}}, [this] {
        // The names come from the last check's lines. Until a check has given an answer the list
        // is empty and names no source to switch off.
        const auto failed = results_.FailedNames();
        Change([&failed](SourceList& list) {
            list.SwitchOff(failed);
            return EditRefusal{};
        });
    });
    AddButton(this, {"启用全部", {248, 380, 80, 28}}, [this] {
        Change([](SourceList& list) {
            list.SwitchAllOn();
            return EditRefusal{};
        });
    });
    AddButton(this, {"添加", {334, 380, 50, 28}}, [this] {
        Change([](SourceList& list) {
            return list.Add(list.FreeName(ToText(QStringLiteral("新资源站"))), {}, false);
        });
        // Change has refilled the table by now, so rowCount already includes the new source. The
        // cursor lands in its address cell, the next thing to be typed.
        table_->setCurrentCell(table_->rowCount() - 1, kAddress);
    });
    AddButton(this, {"删除", {390, 380, 50, 28}}, [this] { RemoveCurrent(); });
    undo_ = AddButton(this, {"撤销删除", {558, 380, 70, 28}}, [this] { UndoRemove(); });
    undo_->hide();
    for (const auto& [name, step] : {std::pair{"上移", -1}, std::pair{"下移", 1}}) {
        // The handler keeps its own copy of step, because the loop variable is gone by the time
        // the button is clicked. The step also picks the place: -1 puts the button at x 446, 1 at
        // x 502.
        AddButton(this, {name, {step < 0 ? 446 : 502, 380, 50, 28}}, [this, step = step] {
            const int row = CurrentRow();
            Change([row, step](SourceList& list) {
                return list.Move(static_cast<std::size_t>(row), step);
            });
            // The refill leaves the current row number as it was, so the cursor is moved along
            // with the source: moving row 3 up selects row 2.
            if (row >= 0) table_->setCurrentCell(row + step, kName);
        });
    }
}

// The import's address box and buttons, the export, and the fold of the empty sites.
void SourceWindow::BuildImportControls() {
    importBox_ = new QLineEdit(this);
    importBox_->setObjectName(QStringLiteral("导入地址"));
    importBox_->setGeometry(10, 418, 520, 28);
    importBox_->setPlaceholderText(
        QStringLiteral("要导入的文件或 http(s) 地址；空着点导入则选择文件"));
    connect(importBox_, &QLineEdit::returnPressed, this, [this] {
        // Enter in an empty box does nothing, while the import button with an empty box opens the
        // file dialog.
        if (!importBox_->text().trimmed().isEmpty()) Import(importBox_->text().trimmed());
    });
    AddButton(this, {"导入", {536, 418, 60, 28}}, [this] {
        if (!importBox_->text().trimmed().isEmpty()) {
            Import(importBox_->text().trimmed());
            return;
        }
        auto* dialog =
            FileDialog(this, QStringLiteral("导入资源站"), QStringLiteral("导入文件对话框"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        connect(dialog, &QFileDialog::fileSelected, this,
                [this](const QString& file) { Import(file); });
        dialog->open();
    });
    AddButton(this, {"导出", {602, 418, 60, 28}}, [this] {
        auto* dialog =
            FileDialog(this, QStringLiteral("导出资源站"), QStringLiteral("导出文件对话框"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->selectFile(QStringLiteral("apisites.ini"));
        connect(dialog, &QFileDialog::fileSelected, this,
                [this](const QString& file) { Export(file); });
        dialog->open();
    });
    confirm_ = AddButton(this, {"确认导入", {802, 380, 80, 28}}, [this] { ConfirmImport(); });
    cancel_ = AddButton(this, {"取消导入", {888, 380, 80, 28}}, [this] { CancelImport(); });
    fold_ = AddButton(this, {"显示未填地址的网站", {802, 418, 168, 28}}, [this] {
        showEmptySites_ = !showEmptySites_;
        Fill();
    });
    confirm_->hide();
    cancel_->hide();
}

int SourceWindow::CurrentRow() const { return table_->currentRow(); }

// Redraws the table from the store with one row per source, at the same index as in the list.
// OnItemChanged, RemoveCurrent and the move buttons use a row number as a list index, so folded
// sites are hidden rather than left out, and the table must not be sorted on its own.
void SourceWindow::Fill() {
    // FillRow blocks the signals again for itself. A QSignalBlocker restores the state it found,
    // so the end of the inner one leaves them blocked here.
    const QSignalBlocker quiet(table_);
    const auto& all = store_.List().All();
    table_->setRowCount(static_cast<int>(all.size()));
    int folded = 0;
    for (int row = 0; row < static_cast<int>(all.size()); ++row) {
        const Source& source = all[static_cast<std::size_t>(row)];
        FillRow(row, source);
        // The sites nobody gave an address would fill the table and push the user's own
        // sources out of view: they are folded until asked for.
        const bool fold = source.IsSite() && source.address.empty();
        // Counts the sites without an address even while they are shown. Otherwise the count would
        // drop to 0 once they are unfolded, and the button that folds them again would disappear.
        // With 5 such sites the folded caption ends in （5）.
        folded += fold ? 1 : 0;
        table_->setRowHidden(row, fold && !showEmptySites_);
    }
    fold_->setVisible(folded > 0);
    fold_->setText(showEmptySites_ ? QStringLiteral("收起未填地址的网站")
                                   : QStringLiteral("显示未填地址的网站（%1）").arg(folded));
}

void SourceWindow::FillRow(int row, const Source& source) {
    // What the program writes into the cells is no edit of the user's.
    const QSignalBlocker quiet(table_);
    auto item = [this, row](int column) {
        // A cell is made on first use and reused afterwards. OnItemChanged depends on this: it
        // still uses its item pointer after Change has refilled the table.
        auto* cell = table_->item(row, column);
        if (!cell) {
            cell = new QTableWidgetItem;
            table_->setItem(row, column, cell);
        }
        return cell;
    };
    auto* on = item(kOn);
    on->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    on->setCheckState(source.on ? Qt::Checked : Qt::Unchecked);
    auto* name = item(kName);
    name->setText(ToQString(source.name));
    // The sixteen sites keep the names their page rules are chosen by.
    name->setFlags(source.IsSite() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                   : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    auto* address = item(kAddress);
    address->setText(ToQString(source.address));
    address->setToolTip(ToQString(source.address));  // the whole address, however long
    // Takes back the red that OnItemChanged leaves on a refused address.
    address->setForeground(QColor(Qt::black));
    address->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);

    // Lines are found by name, so a renamed source shows no result until it is checked again under
    // its new name.
    const CheckLine* line = results_.Of(source.name);
    const VerdictLook* look = line ? LookOf(line->verdict) : nullptr;
    // Only a source that is switched on and has no line yet shows as being checked; one that is
    // off stays blank during the check.
    const QString pending = checking_ && source.on ? QStringLiteral("检测中…") : QString();
    item(kVerdict)->setText(line ? (look ? QString::fromUtf8(look->caption)
                                         : Utf8(std::string(search::VerdictName(line->verdict))))
                                 : pending);
    item(kStatus)->setText(line ? ToQString(line->statusWords) : QString());
    item(kRows)->setText(line ? QString::number(line->rows) : QString());
    item(kTime)->setText(line ? QString::number(line->ms) + QStringLiteral(" ms") : QString());
    const QString note = line ? ToQString(line->note) : QString();
    item(kNote)->setText(note);
    item(kNote)->setToolTip(note);
    item(kVerdict)->setToolTip(note);
    // A collection-API source's recent record: how often it answered, how fast, what played.
    const auto health = health_.find(source.name);
    item(kRecord)->setText(
        source.IsSite() ? QString()
                        : ToQString(search::DescribeHealth(
                              health == health_.end() ? search::SourceHealth{} : health->second)));
    for (int column = kVerdict; column < kColumnCount; ++column) {
        auto* cell = item(column);
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // White also serves a row without a line, which wipes the colour of an earlier check from
        // the reused cell.
        cell->setBackground(look ? look->background : QColor(Qt::white));
    }
}

void SourceWindow::SetSourceHealth(search::HealthBook book) {
    // The whole book is replaced, so an API source missing from the new one is described by an
    // empty SourceHealth.
    health_ = std::move(book);
    Fill();
}

void SourceWindow::OnItemChanged(QTableWidgetItem* item) {
    const auto index = static_cast<std::size_t>(item->row());
    switch (item->column()) {
        case kOn: {
            const bool on = item->checkState() == Qt::Checked;
            Change([index, on](SourceList& list) { return list.SetOn(index, on); });
            break;
        }
        case kName: {
            const Text name = ToText(item->text().trimmed());
            Change([index, name](SourceList& list) { return list.Rename(index, name); });
            break;
        }
        case kAddress: {
            // Taken out of the cell before Change, whose refill overwrites the cell with the
            // stored address.
            const QString typed = item->text().trimmed();
            const Text address = ToText(typed);
            // Read before the edit, because afterwards the list no longer tells a first address
            // from a changed one. Changing an existing address leaves the switch as it was.
            const bool wasEmpty =
                index < store_.List().All().size() && store_.List().All()[index].address.empty();
            // Setting the address and switching on share one Change, so they give one message and
            // one sourcesChanged.
            const bool made = Change([index, address, wasEmpty](SourceList& list) {
                auto refusal = list.SetAddress(index, address);
                // A first address makes a source useful: it is switched on with it.
                if (refusal.empty() && wasEmpty && !address.empty())
                    refusal = list.SetOn(index, true);
                return refusal;
            });
            if (!made) {
                // What was typed stays in the cell, in red, to be mended rather than typed again.
                const QSignalBlocker quiet(table_);
                // Without the blocker, these writes would raise itemChanged and send the refused
                // address through Change again.
                table_->item(item->row(), kAddress)->setText(typed);
                table_->item(item->row(), kAddress)->setForeground(QColor(190, 30, 30));
            }
            break;
        }
        default:
            break;
    }
}

bool SourceWindow::Change(const std::function<EditRefusal(SourceList&)>& edit) {
    // The wrapping lambda takes two arguments, so this call picks the overload below and does not
    // come back here. Edits that leave the subscriptions alone can use this shorter form.
    return Change([&edit](SourceList& list, SubscriptionBook&) { return edit(list); });
}

bool SourceWindow::Change(const std::function<EditRefusal(SourceList&, SubscriptionBook&)>& edit) {
    // Only the last delete can be undone, and only until the next change.
    removed_.reset();
    undo_->hide();
    const auto outcome = store_.Change(edit);
    Fill();  // a refused edit puts the cell back as it was
    // An edit ends in one of three ways: refused, made but not saved, or made and saved. Only the
    // first returns false.
    if (!outcome.Made()) {
        ShowMessage(ToQString(outcome.refusal), true);
        return false;
    }
    if (!outcome.Saved())
        ShowMessage(QStringLiteral("未能保存到 ") + QString::fromStdString(store_.File().string()) +
                        QStringLiteral("：") + QString::fromStdString(outcome.saveError) +
                        QStringLiteral("。改动仍在本窗口中，下次改动时再保存。"),
                    true);
    else
        ShowMessage(QStringLiteral("已保存到 ") + QString::fromStdString(store_.File().string()));
    // Sent for an unsaved edit too, because the list in memory has changed whether or not the file
    // took it.
    emit sourcesChanged();
    return true;
}

void SourceWindow::RemoveCurrent() {
    const int row = CurrentRow();
    // The whole list is copied before the edit, so that undo can put the source back in its old
    // position and its name can still be read for the message.
    SourceList before = store_.List();
    if (!Change([row](SourceList& list) { return list.Remove(static_cast<std::size_t>(row)); }))
        return;
    const QString name = ToQString(before.All()[static_cast<std::size_t>(row)].name);
    // Set only after Change, which clears removed_ and hides the undo button when it starts.
    removed_ = std::move(before);
    undo_->show();
    message_->setText(QStringLiteral("已删除“%1”。点“撤销删除”可以恢复。").arg(name));
}

void SourceWindow::UndoRemove() {
    if (!removed_) return;
    // Moved out first, because Change resets removed_ before it runs the edit. It also leaves
    // removed_ empty, so an undo cannot itself be undone.
    SourceList before = std::move(*removed_);
    Change([&before](SourceList& list) {
        list = before;
        return EditRefusal{};
    });
}

void SourceWindow::ShowMessage(const QString& text, bool trouble) {
    message_->setText(text);
    message_->setStyleSheet(trouble ? QStringLiteral("color: rgb(190,30,30);")
                                    : QStringLiteral("color: rgb(30,100,60);"));
}

void SourceWindow::StartCheck() {
    if (!store_.List().AnyOn()) {
        ShowMessage(QStringLiteral("没有启用的资源站可检测。"), true);
        return;
    }
    // The old lines go and checking_ is set before Fill, so that the sources switched on are drawn
    // as waiting instead of with their last verdict.
    results_.Clear();
    checking_ = true;
    // The total and the request come from this one snapshot, so the progress message counts
    // against the same sources the check was given.
    const SourcesInEffect asked = SourcesInEffectOf(store_.List(), settings_);
    checkTotal_ = CheckResults::Asked(asked);
    check_->setEnabled(false);
    stop_->setEnabled(true);
    checkClock_.start();
    Fill();
    ShowMessage(QStringLiteral("正在检测…已检测 0/%1").arg(checkTotal_));
    checkJob_->Start({asked, ToText(QStringLiteral("的"))},
                     checkJob_.ReportsTo<CheckSink>(*checkReports_));
}

void SourceWindow::StopCheck() {
    if (!checking_) return;
    // Nothing of this check reaches the window any more; it is not waited for.
    checkJob_.Stop();
    // Cleared before Fill, so sources without an answer lose their waiting text, while the answers
    // already in results_ stay in the table.
    checking_ = false;
    check_->setEnabled(true);
    stop_->setEnabled(false);
    Fill();
    ShowMessage(
        QStringLiteral("检测已停止：已检测 %1/%2。").arg(results_.Count()).arg(checkTotal_));
}

void SourceWindow::SourceChecked(const search::SiteRecord& record, search::Verdict verdict) {
    // Recorded even if the list no longer has a source of this name, as when it was deleted during
    // the check. The answer then counts in the progress message but has no row to draw.
    results_.Record(record, verdict);
    // Only the row of this source is redrawn, not the whole table, for each answer.
    if (const auto index = store_.List().IndexOf(record.site))
        FillRow(static_cast<int>(*index), store_.List().All()[*index]);
    ShowMessage(QStringLiteral("正在检测…已检测 %1/%2").arg(results_.Count()).arg(checkTotal_));
}

void SourceWindow::CheckEnded() {
    checking_ = false;
    check_->setEnabled(true);
    stop_->setEnabled(false);
    Fill();
    // The second and third numbers need not add up to the first, because Empty and HttpError are
    // in neither: 6 Ok, 1 Empty and 3 Timeout read as 10, 6 and 3. The time is in seconds with one
    // decimal, so 12340 ms shows as 12.3.
    ShowMessage(QStringLiteral("检测完毕：%1 个资源站，%2 个可用，%3 个失效，用时 %4 秒。")
                    .arg(results_.Count())
                    .arg(results_.CountOf(search::Verdict::Ok))
                    .arg(results_.FailedNames().size())
                    .arg(static_cast<double>(checkClock_.elapsed()) / 1000.0, 0, 'f', 1));
}

void SourceWindow::Import(const QString& fileOrAddress, const QString& configName) {
    // Both are kept past this call: ShowPlan tests importFrom_ for a web address, and
    // ConfirmImport passes the two on to ApplyImportFrom.
    importFrom_ = fileOrAddress.toStdString();
    importName_ = ToText(configName);
    ShowMessage(QStringLiteral("正在读取 ") + fileOrAddress + QStringLiteral(" …"));
    // Read and cut on a worker, so a large list never holds the window. The door runs the
    // change on this window's thread, and drops it once the window is gone.
    importFetch_->Start(importFrom_, [post = importFetch_.Open(), this](ImportLoaded loaded) {
        post([this, loaded = std::move(loaded)] { ShowPlan(loaded); });
    });
}

void SourceWindow::ShowPlan(const ImportLoaded& loaded) {
    // A failed read returns before plan_ is touched. The words in why are preferred, and the raw
    // error is shown only when there are none.
    if (!loaded.error.empty()) {
        ShowMessage(QStringLiteral("未能读取：") +
                        (loaded.why.empty() ? Utf8(loaded.error) : ToQString(loaded.why)),
                    true);
        return;
    }
    // This only works out what would be added; the list itself changes in ConfirmImport.
    plan_ = PlanImport(store_.List(), loaded.read);
    // An index offers configurations to choose from, so the choice is shown instead of a preview.
    // The cancel button leads back to the table.
    if (!plan_->configs.empty()) {
        configChoice_->Show(plan_->configs);
        table_->hide();
        cancel_->show();
        ShowMessage(QStringLiteral("请选择一个配置导入。"));
        return;
    }
    QString text = QStringLiteral("将添加 %1 个，跳过 %2 个，无法读取 %3 处。\n")
                       .arg(plan_->added.size())
                       .arg(plan_->skipped.size())
                       .arg(plan_->refused.size());
    // Names and addresses are joined with + and not with arg, so a %20 in an address is not taken
    // for a place marker.
    for (const auto& entry : plan_->added)
        text += QStringLiteral("\n添加\t") + ToQString(entry.name) + QStringLiteral("\t") +
                ToQString(entry.address) + (entry.on ? QString() : QStringLiteral("\t（停用）"));
    for (const auto& skip : plan_->skipped)
        text += QStringLiteral("\n跳过\t") + ToQString(skip.entry.name) + QStringLiteral("\t") +
                ToQString(skip.entry.address) + QStringLiteral("\t地址已在：") +
                ToQString(skip.existing);
    for (const auto& problem : plan_->refused)
        text += QStringLiteral("\n无法读取\t") + ToQString(problem.where) + QStringLiteral("\t") +
                ToQString(problem.why);
    if (const auto ignored = IgnoredSummary(plan_->ignored); !ignored.empty())
        text += QStringLiteral("\n另有\t") + ToQString(ignored) +
                QStringLiteral("\t不是资源站，未导入");
    if (IsWebAddress(importFrom_))
        text += QStringLiteral("\n\n确认导入后会记住这个地址（订阅），点“刷新”可重新读取它。");
    preview_->setPlainText(text);
    preview_->show();
    table_->hide();
    confirm_->show();
    // With nothing to add the preview still opens, so the user can read what was skipped or
    // refused, but confirming is disabled.
    confirm_->setEnabled(!plan_->added.empty());
    cancel_->show();
    ShowMessage(plan_->added.empty() ? QStringLiteral("没有可添加的资源站。")
                                     : QStringLiteral("请查看后点“确认导入”。"));
}

void SourceWindow::ConfirmImport() {
    if (!plan_) return;
    // Moved out first, because CancelImport empties plan_. CancelImport in turn runs before
    // Change, since it clears the message line and would otherwise wipe the result of the save.
    const ImportPlan plan = std::move(*plan_);
    CancelImport();
    // Uses the form of Change with the subscription book, so the added sources and the remembered
    // address belong to one edit.
    Change([&plan, this](SourceList& list, SubscriptionBook& book) {
        ApplyImportFrom(list, book, plan, importFrom_, importName_);
        return EditRefusal{};
    });
}

// Serves the cancel button and ConfirmImport alike: it drops the plan and brings back the table
// whether the preview or the configuration choice was open.
void SourceWindow::CancelImport() {
    plan_.reset();
    configChoice_->hide();
    preview_->hide();
    table_->show();
    confirm_->hide();
    cancel_->hide();
    ShowMessage({});
}

void SourceWindow::Export(const QString& file) {
    std::string why;
    // Exports the list held in memory, so it includes edits that could not be saved to the store's
    // own file.
    if (base::WriteFileAtomically(file.toStdString(), store_.List().ExportText(), &why))
        ShowMessage(QStringLiteral("已导出到 ") + file);
    else
        ShowMessage(QStringLiteral("未能导出：") + Utf8(why), true);
}

}  // namespace sources::gui
