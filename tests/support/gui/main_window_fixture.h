#pragma once
// A real MainWindow against the sample web on loopback, offscreen, with the recording
// system services: the start-up has run when StartWindow returns.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/gui/main_window.h"
#include "base/settings.h"
#include "sampleweb/sample_web.h"
#include "support/recording_services.h"

namespace guitest {

// The process's QApplication, made on first use.
void EnsureApplication();

// UTF-8 (as the tests write it) to the core's GBK text, and back.
Text Gbk(const char* utf8);
QString Q(const Text& text);

// Processes events until the predicate holds or the time is up; returns the predicate.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);
// Processes events for a while.
void Idle(int ms);

// A right click on a list's viewport as the user gives it: the press (which makes the row
// under it current) and the context-menu request.
void RightClick(QAbstractItemView* list, const QPoint& position);

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void TearDown() override;

    // Writes the settings for the config document (normal, end, update, notice), lets
    // adjust change them, builds and shows the window and waits for the start-up.
    void StartWindow(const std::string& configName = "normal",
                     const std::function<void(base::Settings&)>& adjust = {});

    // Types the word, clicks 搜全网 and waits for the end of the search (the caption back to
    // 搜全网, the status "资源已全部加载完毕..."); false when it did not end in 30 s.
    bool SearchAll(const QString& word);

    template <typename T>
    T* Find(const QString& name) const {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    sampleweb::SampleWeb web;
    QTemporaryDir folder;
    base::Settings settings;
    std::unique_ptr<testsupport::RecordingServices> services;
    std::unique_ptr<app::gui::MainWindow> window;
    bool running = false;
    std::filesystem::path databaseFile;  // lizhou.db of the window; empty: none
};

}  // namespace guitest
