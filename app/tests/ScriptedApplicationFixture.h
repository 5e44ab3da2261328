#pragma once
// The fixture of the command tests that drive the document directly: an application whose
// engine is the test's Engine (a recording engine or one derived from it), scripted hosts, and
// a settings file of its own in a temporary folder, read once.
#include <gtest/gtest.h>

#include <memory>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"

namespace apptest {

template <class Engine>
class ScriptedApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<CCalvexApplicationSampleApp>(RuntimeFolder());
        app->SetHosts(prompt, frame, views, pump);
        app->engineLoader.engine = &engine;
        document = app->GetDocument();
        document->settingsFilePath = misc::hbString(MakeTemporaryFolder() + L"CalvexApplicationSample.ini");
        document->LoadSettings();
    }
    void TearDown() override {
        app->engineLoader.engine = nullptr;
        app.reset();
        prompt.VerifyAllShown();
    }

    Engine engine;
    ScriptedPrompt prompt;
    ScriptedFrame frame;
    ScriptedViews views;
    ScriptedPump pump;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
    CCalvexApplicationSampleDoc* document = nullptr;
};

} // namespace apptest
