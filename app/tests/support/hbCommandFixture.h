#pragma once
// A test of commands run through the command table: the application with scripted hosts, the
// test's engine as its loaded engine while the test runs, and a main window standing in for
// the window's part of the commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"

namespace apptest {

// A main window without dialogs: the window commands do nothing, every dialog is cancelled.
class NoCommandWindow : public hbCommandWindow {
public:
    void RunWindowCommand(int32_t) override {}
};

template <class Engine, class Views = ScriptedViews, class Window = NoCommandWindow>
class CommandFixture : public ::testing::Test {
protected:
    void SetUp() override { application->engineLoader.engine = &engine; }
    void TearDown() override {
        application->engineLoader.engine = nullptr;
        prompt.VerifyAllShown();
    }

    hbCommandContext Context() {
        hbCommandContext context;
        context.application = application.get();
        context.window = &window;
        return context;
    }
    // The row of id in the application's table (a failure when there is none).
    const hbCommand& Command(int32_t id) {
        const hbCommand* command = FindCommand(id);
        EXPECT_NE(command, nullptr) << id;
        return *command;
    }
    bool Run(int32_t id) { return GetCommandTable().Run(id, Context()); }
    bool IsEnabled(int32_t id) { return hbCommandTable::IsEnabled(Command(id), Context()); }
    bool IsChecked(int32_t id) { return hbCommandTable::IsChecked(Command(id), Context()); }
    // The engine's calls, each ended by ';'.
    std::string Log() const {
        std::string text;
        for (const std::string& line : engine.GetCalls())
            text += line + ";";
        return text;
    }

    ScriptedPrompt prompt;
    ScriptedFrame frame;
    Views views;
    ScriptedPump pump;
    Engine engine;
    Window window;
    std::unique_ptr<CCalvexApplicationSampleApp> application = [this] {
        auto app = std::make_unique<CCalvexApplicationSampleApp>(RuntimeFolder());
        app->SetHosts(prompt, frame, views, pump);
        // Commands that save the settings write a file of the test's own.
        app->GetDocument()->settingsFilePath =
            misc::hbString(MakeTemporaryFolder() + L"CalvexApplicationSample.ini");
        return app;
    }();
    CCalvexApplicationSampleDoc& document = *application->GetDocument();
};

} // namespace apptest
