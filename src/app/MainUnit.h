#pragma once

#include "platform/widgets/Forms.h"
#include "platform/word/WordProcessor.h"
#include "results/ResultsFiles.h"

#include <memory>
#include <vector>

class LabeledEdit;
class Memo;
class Picture;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class RadioGroup;
class TPerson;

// The start window. The respondent types the institution (VariantsCount)
// and a name or code (LabeledEdit1) and presses "Далее", which creates the
// respondent in the one category this configuration tests and hands over to
// the testing window. The two texts stay in their edits for the results
// writer after the window is hidden.
class TMainForm : public TForm
{
    Q_OBJECT

public:
    // Folders: where answers files go; it must outlive the window.
    explicit TMainForm(QWidget *Parent = nullptr, const FolderSeam &Folders = SystemFolders());
    ~TMainForm() override;

    QWidget *FormPanel = nullptr;
    QLabel *Label1 = nullptr;
    Picture *TipImage = nullptr;
    Memo *Memo1 = nullptr;
    RadioGroup *LevelChooser = nullptr;
    RadioGroup *QuarterChooser = nullptr;
    QGroupBox *CountGroupBox = nullptr;
    LabeledEdit *VariantsCount = nullptr; // the institution field
    QPushButton *MakeButton = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QGroupBox *NameGroupBox = nullptr;
    LabeledEdit *LabeledEdit1 = nullptr; // the respondent's name or code

    // The current respondent; none until "Далее". A respondent made by
    // "Далее" belongs to this window until it is destroyed.
    TPerson *Person = nullptr;
    // The results file the chooser's respondents came from; nothing reads it.
    QString OpenedFile;
    // The word processor of the generator's last run; empty until the first.
    std::unique_ptr<WordApplication> WordApp;
    // How StartWord starts the word processor.
    WordStarter MakeWordApp = StartWordApplication;

    // The set-up of this configuration, run once by the constructor.
    void FormCreate();
    void StartButtonClick();
    // Asks whether to save only when a respondent exists, then asks the
    // application to terminate.
    void ExitButtonClick();
    void FormClose(QCloseEvent &Action) override;
    void FormResize() override;
    void FormShow() override;

    // The answers files of the current respondent with the two texts as
    // typed; the four testing-window fields follow every successful write.
    QString DesktopFolder() const;
    // Where the backup goes; a stand-in folder when the user's own is occupied.
    QString BackupFileName() const;
    QString NextResultsFileName() const;
    // True when written; false after its notice. Throws EResultsFileError.
    bool WriteResultsFile(const QString &Path);
    // The final save: stops the backup timer for good, writes the next
    // results file and then deletes the backup; reports its own failure.
    // True when the results file was written.
    bool SaveResults();
    // After a failed final save: the answers to a file of their own beside
    // the backup, which nothing later replaces; false when not written.
    bool WriteKeptBackup();
    // True when Path lies in the desktop folder's results folder.
    bool IsOnDesktop(const QString &Path) const;

    // Not bound to any control.
    void SaveButtonClick();
    void AboutClick();
    // Makes APerson (not taken over) the respondent and has the testing
    // window build its pages for it; shows no window.
    void SelectPerson(TPerson *APerson);

    // The generator of variant sets and answer blanks (VariantGenerator):
    // checks the count in VariantsCount, then builds the set in a new
    // document of the word processor and shows it. Every failure is shown
    // in a notice and ends the run, the word processor left hidden.
    void MakeButtonClick();
    // Replaces WordApp by a newly started word processor, hidden; shows a
    // failure to start and leaves WordApp as it was.
    void StartWord();
    // "Assessment.rtf" in the user's own temporary folder.
    QString TempRtfFileName() const;
    // The selection's font and paragraph: no spacing, centred or left.
    // Throw EWordError.
    void WordSetFont(const QString &FontName, int Size, bool Bold, bool Italic, bool StrikeThrough,
                     bool Underline, bool Centred);
    // WordSetFont, then Text and a paragraph mark.
    void WordTypeLine(const QString &Text, const QString &FontName, int Size, bool Bold, bool Italic,
                      bool StrikeThrough, bool Underline, bool Centred);

private:
    void CreateLayout();

    std::vector<std::unique_ptr<TPerson>> OwnPersons;
    TResultsStore Results;
    const FolderSeam &Folders;
};

extern TMainForm *MainForm;
