#include "widgets/qt_system_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QUrl>

#include "base/url_read.h"
#include "widgets/qt_text.h"

namespace widgets {
namespace {

using widgets::ToQString;

// Swallows the user's input to every window while it is installed.
class InputHold final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

QtSystemServices::QtSystemServices(Text probeAddress) : probeAddress_(std::move(probeAddress)) {}

Bytes QtSystemServices::ReadUrlBytes(const Text& address, std::stop_token stop) {
    return base::ReadUrlBytes(
        address, base::kPictureReadTimeoutSeconds, [this] { KeepAlive(); }, stop);
}

bool QtSystemServices::ConnectionTest(std::stop_token stop) {
    return base::ProbeConnection(
        probeAddress_, base::kProbeTimeoutSeconds, [this] { KeepAlive(); }, stop);
}

void QtSystemServices::OpenInBrowser(const Text& address) {
    if (!base::IsBrowsableAddress(address)) return;
    QDesktopServices::openUrl(QUrl(ToQString(address)));
}

void QtSystemServices::MessageBox(const Text& text, const std::optional<Text>& title) {
    QString body = ToQString(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without a title of its own the box carries the program's name.
    const QString caption = title ? ToQString(*title) : QStringLiteral("栗舟");
    QMessageBox box(QMessageBox::NoIcon, caption, body, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);  // notices come from the remote configuration
    box.exec();
}

void QtSystemServices::Confirm(const Text& text, const std::optional<Text>& title,
                               Answered answered) {
    QString body = ToQString(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString caption = title ? ToQString(*title) : QStringLiteral("栗舟");
    // A child of the window asked from: it holds that window only, and goes with it.
    auto* box = new QMessageBox(QMessageBox::Question, caption, body,
                                QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    yes->setText(QStringLiteral("是"));
    box->button(QMessageBox::No)->setText(QStringLiteral("否"));
    box->setDefaultButton(QMessageBox::No);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, yes, answered = std::move(answered)](int) {
                         if (answered) answered(box->clickedButton() == yes);
                     });
    box->open();
}

void QtSystemServices::EndProgram(int exitCode) {
    // Leaves every running event loop; main() returns the code.
    QCoreApplication::exit(exitCode);
}

void QtSystemServices::SetClipboard(const Text& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

void QtSystemServices::PlaySound(const Bytes& wav) { wavPlayer_.Play(wav); }

void QtSystemServices::KeepAlive() {
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;  // a worker's read
    // Paint and move on. Clicks and keys are dropped meanwhile, so none starts a second
    // handler in the middle of this one; a close request still comes through (holding
    // back all user input would hold it back too, and the program would not end).
    InputHold hold;
    QCoreApplication::instance()->installEventFilter(&hold);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&hold);
}

}  // namespace widgets
