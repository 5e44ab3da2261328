// The document's settings file: LoadSettings and SaveSettings. Keys, sections and defaults:
//   Stock: DataModel (int, 0), Precision (float, 2.0), Accuracy (int, 2)
//   Display: AutoAlignment 1, ShowNotificationWindows 0, UseFlooReflection 0 (spelled so),
//     UseSphericalReflection 0, UseTransparency 0, ShowToolPath 1, ShowTool 0, ShowColorEdges 1,
//     ShowEdges 1, ShowStock 1, ShowAxes 1 and OrthoProjection 0 (the active view's),
//     BackgroundRed/Green/Blue 1.0, ColorScheme 2, CuttedTextureWidth/Height 10.0,
//     UncuttedTextureWidth/Height 200.0
//   Automatic Testing: Break (ms, 0), Full Screen 0, Fit Screen 0
//   Simulation: MaxBufferedCuts 10000; the collision checks of the Simulation Settings dialog:
//     CollisionCheckFlute/Shaft/Arbor/Holder 0, CollisionToleranceFlute/Shaft/Arbor/Holder 0.0,
//     RapidCollisionTolerance 0.0 (the flute's check on makes rapid moves checked)
// Booleans are written "1"/"0" and read true only for the integer 1; floats are written "%f"
// and read with "%f", both in the "C" conventions whatever the locale (the ini functions see
// to it). Every read goes to the file on disk; nothing is cached.
#include <cstdio>
#include <fstream>

#include "app/hbDocument.h"
#include "foundation/hbNumberText.h"
#include "foundation/hbTextConversion.h"
#include "foundation/settings/hbIniFile.h"

namespace {

const misc::hbString kStock(L"Stock");
const misc::hbString kDisplay(L"Display");
const misc::hbString kTesting(L"Automatic Testing");
const misc::hbString kSimulation(L"Simulation");
// The tool parts in the order of the document's four-element members.
constexpr const wchar_t* kCollisionCheckKeys[4] = {L"CollisionCheckFlute", L"CollisionCheckShaft",
                                                   L"CollisionCheckArbor", L"CollisionCheckHolder"};
constexpr const wchar_t* kCollisionToleranceKeys[4] = {L"CollisionToleranceFlute", L"CollisionToleranceShaft",
                                                       L"CollisionToleranceArbor", L"CollisionToleranceHolder"};

void CreateWhenMissing(const misc::hbString& path) {
    const std::string narrow = misc::WideToNarrow(path.GetText());
    if (std::ifstream(narrow).is_open())
        return;
    std::ofstream created(narrow, std::ios::binary);
    if (!created.is_open())
        std::fprintf(stderr, "Settings: the file %s could not be created\n", narrow.c_str());
}

// Writes one key after the other; a write that fails is told on standard error and the
// others are still made.
class SettingsWriter {
public:
    explicit SettingsWriter(const misc::hbString& path) : m_path(path) {}

    void Int(const misc::hbString& section, const wchar_t* key, int value) {
        Check(section, key, misc::WriteIniInt(section, misc::hbString(key), value, m_path));
    }
    void Bool(const misc::hbString& section, const wchar_t* key, bool value) {
        Check(section, key, misc::WriteIniString(section, misc::hbString(key), misc::hbString(value ? L"1" : L"0"), m_path));
    }
    void Float(const misc::hbString& section, const wchar_t* key, float value) {
        Check(section, key, misc::WriteIniFloat(section, misc::hbString(key), value, m_path));
    }

private:
    void Check(const misc::hbString& section, const wchar_t* key, bool written) {
        if (!written)
            std::fprintf(stderr, "Settings: [%s] %s could not be written to %s\n",
                         misc::WideToNarrow(section.GetText()).c_str(), misc::WideToNarrow(key).c_str(),
                         misc::WideToNarrow(m_path.GetText()).c_str());
    }

    misc::hbString m_path;
};

} // namespace

void CCalvexApplicationSampleDoc::LoadSettings() {
    settingsLoaded = true;
    const misc::hbString& file = settingsFilePath;
    CreateWhenMissing(file);

    auto readBool = [&](const misc::hbString& section, const wchar_t* key, bool defaultValue) {
        return misc::ReadIniBool(section, misc::hbString(key), defaultValue, file);
    };
    auto readInt = [&](const misc::hbString& section, const wchar_t* key, int defaultValue) {
        return static_cast<int>(misc::ReadIniInt(section, misc::hbString(key), defaultValue, file));
    };
    auto readFloat = [&](const misc::hbString& section, const wchar_t* key, float defaultValue) {
        return misc::ReadIniFloat(section, misc::hbString(key), defaultValue, file);
    };

    // The accuracy computes a precision; a "Precision" key, or its absence (2.0), then sets
    // it directly. Only a key present but empty keeps the computed value.
    try {
        simulationSettings.SetAccuracy(readInt(kStock, L"Accuracy", 2));
    } catch (const misc::hbException&) {
    }
    const misc::hbString precisionText =
        misc::ReadIniString(kStock, misc::hbString(L"Precision"), misc::ToString(2.0f, 0), file, 255);
    if (!precisionText.IsEmpty()) {
        try {
            float precision = 0.0f;
            misc::FromString(precisionText, precision);
            simulationSettings.precision = precision;
        } catch (const misc::hbException&) {
        }
    }
    const int dataModel = readInt(kStock, L"DataModel", 0);
    if (dataModel != simulationSettings.dataModelChoice)
        simulationSettings.SetDataModel(dataModel);

    autoAlignment = readBool(kDisplay, L"AutoAlignment", true);
    showNotificationWindows = readBool(kDisplay, L"ShowNotificationWindows", false);
    useFloorReflection = readBool(kDisplay, L"UseFlooReflection", false);
    useSphericalReflection = readBool(kDisplay, L"UseSphericalReflection", false);
    useTransparency = readBool(kDisplay, L"UseTransparency", false);
    showToolPath = readBool(kDisplay, L"ShowToolPath", true);
    showTool = readBool(kDisplay, L"ShowTool", false);
    backgroundRed = readFloat(kDisplay, L"BackgroundRed", 1.0f);
    backgroundGreen = readFloat(kDisplay, L"BackgroundGreen", 1.0f);
    backgroundBlue = readFloat(kDisplay, L"BackgroundBlue", 1.0f);
    showStock = readBool(kDisplay, L"ShowStock", true);
    if (hbViewFlags* view = m_views.GetActiveViewFlags()) {
        view->showAxes = readBool(kDisplay, L"ShowAxes", true);
        view->orthoProjection = readBool(kDisplay, L"OrthoProjection", false);
    }
    workpieceColorMode = readInt(kDisplay, L"ColorScheme", 2);
    edgeDisplay.showColorEdges = readBool(kDisplay, L"ShowColorEdges", true);
    edgeDisplay.showEdges = readBool(kDisplay, L"ShowEdges", true);
    testBreakMs = readInt(kTesting, L"Break", 0);
    fullScreen = readBool(kTesting, L"Full Screen", false);
    fitScreen = readBool(kTesting, L"Fit Screen", false);
    cutTextureWidth = readFloat(kDisplay, L"CuttedTextureWidth", 10.0f);
    cutTextureHeight = readFloat(kDisplay, L"CuttedTextureHeight", 10.0f);
    uncutTextureWidth = readFloat(kDisplay, L"UncuttedTextureWidth", 200.0f);
    uncutTextureHeight = readFloat(kDisplay, L"UncuttedTextureHeight", 200.0f);
    maxBufferedCuts = readInt(kSimulation, L"MaxBufferedCuts", 10000);
    for (int part = 0; part < 4; ++part) {
        collisionCheck[part] = readBool(kSimulation, kCollisionCheckKeys[part], false);
        collisionTolerance[part] = readFloat(kSimulation, kCollisionToleranceKeys[part], 0.0f);
    }
    rapidCollisionTolerance = readFloat(kSimulation, L"RapidCollisionTolerance", 0.0f);
}

void CCalvexApplicationSampleDoc::SaveSettings() {
    if (!settingsLoaded)
        return;
    CreateWhenMissing(settingsFilePath);
    SettingsWriter write(settingsFilePath);
    write.Int(kStock, L"DataModel", simulationSettings.dataModelChoice);
    write.Float(kStock, L"Precision", simulationSettings.precision);
    write.Int(kStock, L"Accuracy", simulationSettings.accuracy);
    write.Bool(kDisplay, L"AutoAlignment", autoAlignment);
    write.Bool(kDisplay, L"ShowNotificationWindows", showNotificationWindows);
    write.Bool(kDisplay, L"UseFlooReflection", useFloorReflection);
    write.Bool(kDisplay, L"UseSphericalReflection", useSphericalReflection);
    write.Bool(kDisplay, L"UseTransparency", useTransparency);
    write.Bool(kDisplay, L"ShowToolPath", showToolPath);
    write.Bool(kDisplay, L"ShowTool", showTool);
    write.Bool(kDisplay, L"ShowColorEdges", edgeDisplay.showColorEdges != 0);
    write.Bool(kDisplay, L"ShowEdges", edgeDisplay.showEdges != 0);
    write.Bool(kDisplay, L"ShowStock", showStock);
    if (const hbViewFlags* view = m_views.GetActiveViewFlags()) {
        write.Bool(kDisplay, L"ShowAxes", view->showAxes);
        write.Bool(kDisplay, L"OrthoProjection", view->orthoProjection);
    }
    write.Float(kDisplay, L"BackgroundRed", backgroundRed);
    write.Float(kDisplay, L"BackgroundGreen", backgroundGreen);
    write.Float(kDisplay, L"BackgroundBlue", backgroundBlue);
    write.Int(kDisplay, L"ColorScheme", workpieceColorMode);
    write.Int(kTesting, L"Break", testBreakMs);
    write.Bool(kTesting, L"Full Screen", fullScreen);
    write.Bool(kTesting, L"Fit Screen", fitScreen);
    write.Float(kDisplay, L"CuttedTextureWidth", cutTextureWidth);
    write.Float(kDisplay, L"CuttedTextureHeight", cutTextureHeight);
    write.Float(kDisplay, L"UncuttedTextureWidth", uncutTextureWidth);
    write.Float(kDisplay, L"UncuttedTextureHeight", uncutTextureHeight);
    write.Int(kSimulation, L"MaxBufferedCuts", maxBufferedCuts);
    for (int part = 0; part < 4; ++part) {
        write.Bool(kSimulation, kCollisionCheckKeys[part], collisionCheck[part]);
        write.Float(kSimulation, kCollisionToleranceKeys[part], collisionTolerance[part]);
    }
    write.Float(kSimulation, L"RapidCollisionTolerance", rapidCollisionTolerance);
}
