#pragma once

#include "model/Commons.h"
#include "results/ResultsFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"

#include <QList>

#include <memory>

// The start window's answers files without the window: a results store on
// folders of its own that records every successful write, scripted notices,
// and the respondent of the backup example. A test class derives from it,
// opens it in init() and closes it in cleanup().
class StoreFixture
{
public:
    StoreFixture() = default;
    ~StoreFixture();
    StoreFixture(const StoreFixture &) = delete;
    StoreFixture &operator=(const StoreFixture &) = delete;

    void Open();
    void Close();

    // <desktop>/Evaluation/Assessment/Child 1.xml, with native separators.
    QString FirstResultsFile() const;
    // The backup as a tick writes it, with the record of writes cleared;
    // empty when it was not written.
    QString WriteBackup();

    // Runs Action, which must throw EResultsFileError; gives the error's
    // text, or nothing when it did not throw.
    template <class F> static QString ErrorOf(F Action)
    {
        try {
            Action();
        } catch (const EResultsFileError &Error) {
            return Error.Text;
        }
        return {};
    }

    std::unique_ptr<TempFolders> Folders;
    std::unique_ptr<TResultsStore> Store;
    std::unique_ptr<ScriptedDialogs> Dialogs;
    std::unique_ptr<TPerson> Person;
    QList<TWrittenFile> Writes;
};

// The two texts typed in the start window for every write.
extern const QString Institution;
extern const QString Respondent;
// The notices of a file that cannot be replaced and of a failed final save,
// without the path that follows.
extern const QString CannotClear;
extern const QString CannotSave;
