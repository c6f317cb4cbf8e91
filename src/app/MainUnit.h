#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class LabeledEdit;
class Memo;
class Picture;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class TPerson;

// The start window. The respondent types the institution (VariantsCount)
// and a name or code (LabeledEdit1) and presses "Далее", which creates the
// respondent in the one category this configuration tests and hands over to
// the testing window. The two texts stay in their edits for the results
// writer after the window is hidden.
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *Parent = nullptr);
    ~TMainForm() override;

    QWidget *FormPanel = nullptr;
    QLabel *Label1 = nullptr;
    Picture *TipImage = nullptr;
    Memo *Memo1 = nullptr;
    QGroupBox *LevelChooser = nullptr;
    QGroupBox *QuarterChooser = nullptr;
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

    // The set-up of this configuration, run once by the constructor.
    void FormCreate();
    void StartButtonClick();
    // Asks whether to save only when a respondent exists, then asks the
    // application to terminate.
    void ExitButtonClick();
    void FormClose(QCloseEvent &Action);
    void FormResize();
    void FormShow();

    // Not bound to any control.
    void SaveButtonClick();
    void AboutClick();
    // Makes APerson (not taken over) the respondent and has the testing
    // window build its pages for it; shows no window.
    void SelectPerson(TPerson *APerson);

protected:
    void closeEvent(QCloseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void CreateLayout();

    std::vector<std::unique_ptr<TPerson>> OwnPersons;
};

extern TMainForm *MainForm;
