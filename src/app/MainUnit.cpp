/*
 * Builds the start window, where the respondent enters the institution's name and their own name,
 * and starts the testing window. CreateLayout places the full set of controls; FormCreate then
 * hides the level and quarter choosers, turns VariantsCount into the institution field, shows the
 * name box and shrinks the window by 180 pixels. StartButtonClick makes a new TPerson, keeps it in
 * OwnPersons, points Person at it and passes it to TestForm. Writing and saving results go through
 * Results, which calls TakeWrittenFile to copy the details of each written file into TestForm.
 * Person is null when no respondent is current, and the save and exit paths check for that.
 */
#include "app/MainUnit.h"

#include "app/AboutUnit.h"
#include "app/TestUnit.h"
#include "model/Commons.h"
#include "platform/core/RunRandom.h"
#include "platform/core/Terminate.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Picture.h"
#include "platform/widgets/RadioGroup.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// SymbolClick and AboutUnit's handover check this for null before using it.
TMainForm *MainForm = nullptr;

namespace {

// Every respondent started here gets this fixed position, whatever the hidden choosers hold.
const QString FixedPosition = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");

// A captioned radio group in one column, the first item chosen.
RadioGroup *NewChooser(QWidget *Parent, const QString &Name, const QString &Caption, const QStringList &Items,
                       const QRect &Place)
{
    // Owned by Parent through the Qt parent.
    auto *Group = new RadioGroup(Parent);
    Group->setObjectName(Name);
    Group->setTitle(Caption);
    Group->setGeometry(Place);
    Group->SetColumns(1);
    Group->SetItems(Items);
    Group->SetItemIndex(0);
    return Group;
}

QGroupBox *NewBox(QWidget *Parent, const QString &Name, const QRect &Place)
{
    auto *Box = new QGroupBox(Parent);
    Box->setObjectName(Name);
    Box->setGeometry(Place);
    return Box;
}

LabeledEdit *NewLabeledEdit(QWidget *Parent, const QString &Name, const QString &Label, const QRect &Place)
{
    auto *Edit = new LabeledEdit(Parent);
    Edit->setObjectName(Name);
    Edit->setGeometry(Place);
    Edit->SetLabelSpacing(10);
    Edit->SetLabelText(Label);
    return Edit;
}

} // namespace

namespace {

// Results calls this once a file is written, so TestForm must exist by then; it takes the
// organisation, the respondent, the results file and the attachment.
void TakeWrittenFile(const TWrittenFile &Written)
{
    TestForm->Organization = Written.Organization;
    TestForm->RespondentName = Written.RespondentName;
    TestForm->ResultsFile = Written.ResultsFile;
    TestForm->AttachmentFile = Written.AttachmentFile;
}

} // namespace

// CreateLayout must run before FormCreate, which moves and hides the controls it makes.
TMainForm::TMainForm(QWidget *Parent, const FolderSeam &Folders)
    : TForm(Parent), Results(TakeWrittenFile, Folders), Folders(Folders)
{
    CreateLayout();
    FormCreate();
    CentreOnScreen(this);
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateLayout()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Ввод данных для аккредитации"));
    setFont(FormFont(13));
    resize(348, 452);

    // All controls sit on FormPanel so that FormResize can centre them as one block.
    FormPanel = new QWidget(this);
    FormPanel->setObjectName(QStringLiteral("FormPanel"));
    FormPanel->setGeometry(0, 0, 348, 447);

    Label1 = new QLabel(QStringLiteral("Приветствуем Вас!"), FormPanel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(116, 12);
    Label1->adjustSize();

    TipImage = new Picture(FormPanel);
    TipImage->setObjectName(QStringLiteral("TipImage"));
    TipImage->setGeometry(13, 8, 17, 27);
    TipImage->LoadPicture(QStringLiteral(":/bulb.png"), Qt::white);

    Memo1 = new Memo(FormPanel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 41, 313, 72);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette InfoColours = Memo1->palette();
    // The memo takes the tooltip colours, which set it apart as a note.
    InfoColours.setColor(QPalette::Base, InfoColours.color(QPalette::ToolTipBase));
    InfoColours.setColor(QPalette::Text, InfoColours.color(QPalette::ToolTipText));
    Memo1->setPalette(InfoColours);

    LevelChooser = NewChooser(
        FormPanel, QStringLiteral("LevelChooser"), QStringLiteral(" Выберите ступень образования "),
        {QStringLiteral("Начальная школа (1-4 классы)"), QStringLiteral("Основная школа (5-8 классы)"),
         QStringLiteral("Основная школа (9 класс)"), QStringLiteral("Старшая школа (10 класс)"),
         QStringLiteral("Старшая школа (11 класс)")},
        QRect(16, 125, 313, 136));
    QuarterChooser =
        NewChooser(FormPanel, QStringLiteral("QuarterChooser"), QStringLiteral(" и время тестирования "),
                   {QStringLiteral("Первая четверть"), QStringLiteral("Вторая четверть"),
                    QStringLiteral("Третья четверть"), QStringLiteral("Четвертая четверть")},
                   QRect(16, 275, 313, 114));

    CountGroupBox = NewBox(FormPanel, QStringLiteral("CountGroupBox"), QRect(16, 72, 313, 47));
    CountGroupBox->hide();
    VariantsCount =
        NewLabeledEdit(CountGroupBox, QStringLiteral("VariantsCount"),
                       QStringLiteral("Количество вариантов в комплекте:"), QRect(233, 16, 34, 24));
    // FormCreate clears this value again.
    VariantsCount->setText(QStringLiteral("1"));

    MakeButton =
        NewFormButton(FormPanel, QStringLiteral("MakeButton"),
                      QStringLiteral("Сформировать комплект вариантов и бланков"), QRect(16, 404, 313, 25));
    MakeButton->hide();
    OKButton =
        NewFormButton(FormPanel, QStringLiteral("OKButton"), QStringLiteral("Далее"), QRect(72, 404, 89, 25));
    SetDefaultButton(OKButton);
    CancelButton = NewFormButton(FormPanel, QStringLiteral("CancelButton"), QStringLiteral("Выход"),
                                 QRect(183, 404, 89, 25));
    SetCancelButton(CancelButton);

    NameGroupBox = NewBox(FormPanel, QStringLiteral("NameGroupBox"), QRect(16, 125, 313, 47));
    NameGroupBox->hide();
    LabeledEdit1 = NewLabeledEdit(NameGroupBox, QStringLiteral("LabeledEdit1"),
                                  QStringLiteral("Фамилия и инициалы:"), QRect(151, 14, 150, 24));

    // Each setTabOrder links one pair, so the 8 widgets take 7 calls.
    const QList<QWidget *> TabOrder = {LevelChooser, Memo1,    QuarterChooser, VariantsCount,
                                       MakeButton,   OKButton, CancelButton,   LabeledEdit1};
    for (qsizetype i = 1; i < TabOrder.size(); ++i)
        setTabOrder(TabOrder.at(i - 1), TabOrder.at(i));

    connect(MakeButton, &QPushButton::clicked, this, &TMainForm::MakeButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &TMainForm::StartButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TMainForm::ExitButtonClick);
}

void TMainForm::FormCreate()
{
    Randomize();
    Person = nullptr;
    OpenedFile.clear();
    if (AppIcon)
        setWindowIcon(*AppIcon);

    // Both choosers are hidden; the indices pick the fifth level and the fourth quarter, which
    // match FixedPosition.
    QuarterChooser->SetItemIndex(3);
    QuarterChooser->hide();
    LevelChooser->hide();
    LevelChooser->SetItemIndex(4);

    CountGroupBox->move(CountGroupBox->x(), 110);
    // Moved to 110 and then 5 more, giving y 115; NameGroupBox then goes to 115+47+5=167.
    CountGroupBox->move(CountGroupBox->x(), CountGroupBox->y() + 5);
    CountGroupBox->show();

    // VariantsCount is used from here on as the institution's name, which every write passes to
    // Results.
    VariantsCount->SetLabelText(QStringLiteral("Название ВУЗА: "));
    VariantsCount->setGeometry(117, VariantsCount->y(), 183, VariantsCount->height());
    VariantsCount->clear();

    NameGroupBox->show();
    NameGroupBox->move(NameGroupBox->x(), CountGroupBox->y() + CountGroupBox->height() + 5);

    // OK and Cancel go from 404 to 224, and the window goes from 452 to 272 high, the panel from
    // 447 to 267.
    OKButton->move(OKButton->x(), OKButton->y() - 180);
    CancelButton->move(CancelButton->x(), CancelButton->y() - 180);
    FormPanel->resize(FormPanel->width(), FormPanel->height() - 180);
    resize(width(), height() - 180);
    // A hidden window gets its resize event only when shown.
    FormResize();

    Memo1->SetLines({QStringLiteral("Пожалуйста, укажите название вашего ВУЗА и"),
                     QStringLiteral("ответьте на вопросы, касающихся Ваших занятий."),
                     QStringLiteral("Если у Вас возникнут вопросы, наведите мышку"),
                     QStringLiteral("на лампочку, чтобы получить подсказку.")});

    TipImage->SetHint(QStringLiteral("Укажите название вашей школы,\rгруппу тестирования и условный код "
                                     "(или инициалы)\r\rОтвечая на вопросы, не волнуйтесь, не торопитесь,"
                                     "\rно и не задумывайтесь слишком долго."));
}

void TMainForm::StartButtonClick()
{
    // Earlier respondents stay in OwnPersons, so TestForm's references to them remain valid.
    OwnPersons.push_back(std::make_unique<TPerson>(FixedPosition));
    Person = OwnPersons.back().get();
    // The pages are built before the testing window is shown.
    TestForm->BuildTestPages(Person);
    hide();
    TestForm->show();
}

void TMainForm::ExitButtonClick()
{
    // SaveResults resets Person, so after a save the question is not asked; the program ends
    // whatever the answer or the outcome of the save.
    if (Person && AskYesNo(QStringLiteral("Сохранить Ваши ответы перед закрытием программы?")))
        SaveResults();
    TerminateApplication();
}

void TMainForm::FormClose(QCloseEvent &)
{
    // Closing the window goes through the same path as the Exit button.
    ExitButtonClick();
}

void TMainForm::FormResize()
{
    FormPanel->move((width() - FormPanel->width()) / 2, (height() - FormPanel->height()) / 2);
}

void TMainForm::FormShow() {}

void TMainForm::SaveButtonClick()
{
    // Only 0 (back to testing) and 2 (save) act; every other value does nothing.
    switch (TestForm->CheckAnswers()) {
    case 0:
        hide();
        TestForm->show();
        break;
    case 2:
        SaveResults();
        break;
    default:
        break;
    }
}

QString TMainForm::DesktopFolder() const
{
    return Results.DesktopFolder();
}

QString TMainForm::BackupFileName() const
{
    return Results.BackupFileName();
}

QString TMainForm::NextResultsFileName() const
{
    return Results.NextResultsFileName();
}

bool TMainForm::WriteResultsFile(const QString &Path)
{
    if (!Person)
        return false;
    // False with no respondent; the institution comes from VariantsCount and the name from
    // LabeledEdit1.
    return Results.WriteResultsFile(Path, *Person, VariantsCount->text(), LabeledEdit1->text());
}

bool TMainForm::SaveResults()
{
    // Autosave is stopped first, on every path, including the early returns.
    TestForm->AutoSaveTimer->stop();
    if (!Person)
        return false;
    if (!Results.SaveResults(*Person, VariantsCount->text(), LabeledEdit1->text()))
        return false;
    // The respondent object stays: the testing window still refers to it.
    Person = nullptr;
    OpenedFile.clear();
    return true;
}

bool TMainForm::WriteKeptBackup()
{
    return Person && Results.WriteKeptBackup(*Person, VariantsCount->text(), LabeledEdit1->text());
}

bool TMainForm::IsOnDesktop(const QString &Path) const
{
    const QString Desktop = Folders.DesktopLocation();
    // Both paths are normalised, and the '/' after the desktop path makes only the entries inside
    // it match: with the desktop at /home/u/Desktop, /home/u/Desktop/r.txt matches, while
    // /home/u/Desktop2/r.txt and the desktop itself do not; an empty path on either side gives
    // false.
    return !Desktop.isEmpty() && !Path.isEmpty() &&
           QDir::cleanPath(QDir::fromNativeSeparators(Path))
               .startsWith(QDir::cleanPath(QDir::fromNativeSeparators(Desktop)) + u'/');
}

void TMainForm::AboutClick()
{
    // Does nothing until the about window exists.
    if (AboutForm)
        AboutForm->show();
}

void TMainForm::SelectPerson(TPerson *APerson)
{
    // Only points at APerson and does not own it, unlike StartButtonClick, which stores its
    // TPerson in OwnPersons.
    Person = APerson;
    TestForm->BuildTestPages(Person);
}
