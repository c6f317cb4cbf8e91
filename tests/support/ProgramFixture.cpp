/*
 * Sets up and tears down a test's whole program environment, in a fixed order. Open always starts
 * from a closed state. The window pointers are taken from the windows object after it is built,
 * and Close clears them before anything they point into is destroyed.
 */
#include "support/ProgramFixture.h"

#include "model/Commons.h"
#include "support/FakeFrame.h"

ProgramFixture::~ProgramFixture()
{
    Close();
}

void ProgramFixture::Open(ProgramWindows::Windows Which)
{
    // Closing first lets Open be called repeatedly without two sets of surroundings living at
    // once.
    Close();
    Catalogue = std::make_unique<CatalogueFixture>();
    Boxes = std::make_unique<ScriptedDialogs>();
    Terminate = std::make_unique<TerminateRecorder>();
    Folders = std::make_unique<TempFolders>();
    // The frame log and unknown codes are static, so they are cleared here so that a test sees
    // only its own entries.
    FakeFrame::Log.clear();
    FakeFrame::UnknownCodes.clear();
    // The windows are made last, since they are given the folders just created.
    Windows = std::make_unique<ProgramWindows>(Which, *Folders);
    About = Windows->About.get();
    Main = Windows->Main.get();
    Test = Windows->Test.get();
    Choice = Windows->Choice.get();
}

void ProgramFixture::Close()
{
    // The pointers are cleared first, so none of them is left pointing into windows that are
    // destroyed.
    About = nullptr;
    Main = nullptr;
    Test = nullptr;
    Choice = nullptr;
    Windows.reset();
    // Respondents go after the windows, whose frames refer to them.
    People.clear();
    Folders.reset();
    Terminate.reset();
    Boxes.reset();
    Catalogue.reset();
}

TPerson *ProgramFixture::NewPerson(const QString &Category)
{
    // Kept in People until Close, which frees them only after the windows.
    People.push_back(std::make_unique<TPerson>(Category));
    return People.back().get();
}
