/*
 * Drives one respondent through the test window with real mouse and key events, recording the
 * answer text each action must store. AnswerItem recognises each frame type by cast and picks an
 * answer that varies with the item number. AnswerEveryTest walks groups, tests and items in order,
 * checking that the form is on the expected item before each answer. RunProgramWalk runs the
 * program's message loop with the walk queued and a watchdog against hangs. ExpectedResults,
 * ServerConfig and ServerMail give the byte-exact results file, the server configuration and
 * delivery through the real mail code.
 */
#include "support/RespondentRoad.h"

#include "app/Startup.h"
#include "frames/OptionLetterFrame.h"
#include "frames/PhraseStrengthFrame.h"
#include "frames/SignFrame.h"
#include "frames/TestOurClass.h"
#include "frames/TestPsychology2.h"
#include "frames/TestPsychology3.h"
#include "frames/TestShtur6.h"
#include "frames/TestSubject.h"
#include "model/Commons.h"
#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "support/MailTestServer.h"

#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace Road {

namespace {

QString OvrpAnswer(int Item)
{
    // The letter alternates with parity and the strength cycles 3, 2, 1, 0. A strength of 0
    // carries no letter: item 0 gives "3" with the first letter, item 1 gives "2" with the second,
    // and item 3 gives "0".
    const QString Letter = Item % 2 ? QStringLiteral("б") : QStringLiteral("а");
    const QString Strength =
        QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}.at(
            Item % 4);
    return Strength == u"0" ? Strength : Strength + Letter;
}

QString Test39Answer(int Item)
{
    // Item 4 gives "0", since 4 % 3 is 1.
    return QStringList{QStringLiteral("+"), QStringLiteral("0"), QStringLiteral("-")}.at(Item % 3);
}

void Click(QWidget *Control)
{
    QTest::mouseClick(Control, Qt::LeftButton, {}, QPoint(8, Control->height() / 2));
}

// A click on the box of a check list's entry.
void Tick(CheckListBox *List, int Entry)
{
    // The click lands 10 pixels into the entry's row at its vertical middle, on the viewport,
    // which is what receives the list's mouse events.
    const QRect Place = List->visualItemRect(List->item(Entry));
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, QPoint(Place.left() + 10, Place.center().y()));
}

// Answers item Item of the frame on show as the respondent would; gives
// the answer text that storing it must give, "" when the frame is of no
// kind known here.
QString AnswerItem(TTestFrame *Frame, int Item)
{
    if (auto *Subject = qobject_cast<TSubjectFrame *>(Frame)) {
        CheckListBox *List = Subject->AnswersCheckListBox;
        // Entries cycle with the item, and the stored answer counts from 1. With 5 entries, item 7
        // ticks entry 2 and gives "3".
        const int Entry = Item % List->Count();
        Tick(List, Entry);
        return QString::number(Entry + 1);
    }
    if (auto *Phrases = qobject_cast<TPhraseStrengthFrame *>(Frame)) {
        Click(Item % 2 ? Phrases->Answer2 : Phrases->Answer1);
        // The strength comes from the group's own item texts, so the answer is the button's text,
        // followed by the letter unless it is "0".
        const int Strength = Item % static_cast<int>(Phrases->Confidence->Items().size());
        Click(Phrases->Confidence->Button(Strength));
        const QString Digit = Phrases->Confidence->Items().at(Strength);
        return Digit == u"0" ? Digit : Digit + (Item % 2 ? QStringLiteral("б") : QStringLiteral("а"));
    }
    if (auto *Signs = qobject_cast<TSignFrame *>(Frame)) {
        Click(Signs->Answer->Button(Item % 3));
        return Signs->Answer->Items().at(Item % 3);
    }
    // Seven positions; the stored value is the position itself, 0 to 6.
    if (auto *Scale = qobject_cast<TOurClassFrame *>(Frame)) {
        Click(Scale->Answer->Button(Item % 7));
        return QString::number(Item % 7);
    }
    if (auto *Letters = qobject_cast<TOptionLetterFrame *>(Frame)) {
        QList<int> Shown;
        // Only visible option buttons count. With buttons 0, 1 and 3 shown, item 4 picks Shown[1],
        // which is option 1.
        for (int k = 0; k < Letters->AnswerCount(); ++k) {
            if (Letters->AnswerButton(k)->isVisible())
                Shown << k;
        }
        const int Option = Shown.at(Item % Shown.size());
        Click(Letters->AnswerButton(Option));
        return OptionLetter(Option);
    }
    if (auto *Typed = qobject_cast<TShtur6Frame *>(Frame)) {
        // Typed where the focus is: the frame keeps it in its edit.
        if (QApplication::focusWidget() != Typed->Answer)
            return QStringLiteral("focus elsewhere");
        // Item 0 types "5", stored padded to three characters as "5" followed by two spaces, and
        // item 20 types "145".
        const QString Number = QString::number(Item * 7 + 5);
        QTest::keyClicks(QApplication::focusWidget(), Number);
        return Number.leftJustified(3, u' ');
    }
    if (auto *Choices = qobject_cast<TPsychology3Frame *>(Frame)) {
        // One more than the limit, from the end of the list; the first
        // ones in list order stay.
        CheckListBox *List = Choices->AnswersCheckListBox;
        // The first item allows 3 choices and the others 2. With 10 entries and a limit of 2,
        // entries 9, 8 and 7 are ticked, and the letters of 7 and 8 are expected.
        const int Limit = Item == 0 ? 3 : 2;
        QString Kept;
        for (int Entry = List->Count() - 1; Entry >= List->Count() - 1 - Limit; --Entry)
            Tick(List, Entry);
        for (int Entry = List->Count() - 1 - Limit; Entry < List->Count() - 1; ++Entry)
            Kept += OptionLetter(Entry);
        return Kept;
    }
    if (auto *Pairs = qobject_cast<TPsychology2Frame *>(Frame)) {
        // Every third item, starting with item 0, takes the second answer. The stored text is
        // column 2 of the item's string for the first answer and column 4 for the second.
        const int Option = Item % 3 == 0 ? 1 : 0;
        Click(Option ? Pairs->Answer2 : Pairs->Answer1);
        return Pairs->ItemString(Item, 2 + 2 * Option);
    }
    return QString();
}

} // namespace

void AnswerEveryTest(TTestForm &Test, QList<ReadArtifact> &Expected)
{
    Expected.clear();
    // Expected starts with one empty entry per artifact, in the respondent's order, so the frame's
    // artifact index below selects its entry.
    for (const TArtifact *Artifact : std::as_const(Test.Person->Artifacts))
        Expected.append({Artifact->Code, {}});
    for (int Group = 0; Group < Test.Person->Position->Groups.size(); ++Group) {
        const QList<TTest *> &Tests = Test.Person->Position->Groups.at(Group)->Tests;
        for (int Index = 0; Index < Tests.size(); ++Index) {
            TTestFrame *Frame = Tests.at(Index)->Frame;
            ReadArtifact &Answers = Expected[Test.Person->Artifacts.indexOf(Frame->Artifact)];
            for (int Item = 0; Item < Frame->ItemCount(); ++Item) {
                // Checks that the form's group, test and item match the loop's before each answer,
                // so each Next must move exactly one item.
                if (QList<int>({Test.CurGroup, Test.CurTest, Test.CurTask}) !=
                    QList<int>({Group, Index, Item}))
                    QFAIL(qPrintable(
                        QStringLiteral("not on item %1 of %2").arg(Item + 1).arg(Tests.at(Index)->Code)));
                const QString Answer = AnswerItem(Frame, Item);
                if (Answer.isEmpty())
                    QFAIL(qPrintable(QStringLiteral("no way to answer %1").arg(Tests.at(Index)->Code)));
                // A question of lettered pairs gathers the letters of its pairs.
                if (qobject_cast<TPsychology2Frame *>(Frame))
                    Answers.Answers[Frame->ItemString(Item, 0).toInt()] += Answer;
                else
                    Answers.Answers[Item + 1] = Answer;
                // Next is clicked only while it is enabled. On the last item it is not, which
                // leaves that item on show.
                if (Test.NextButton->isEnabled())
                    QTest::mouseClick(Test.NextButton, Qt::LeftButton);
            }
        }
    }
}

void AnswerEveryItem(TTestForm &Test)
{
    // The fixed category has exactly two frames: 36 phrase items, then 103 sign items.
    QCOMPARE(Test.Frames.size(), 2);
    const auto *Ovrp = qobject_cast<TPhraseStrengthFrame *>(Test.Frames.at(0));
    const auto *Signs = qobject_cast<TSignFrame *>(Test.Frames.at(1));
    QVERIFY(Ovrp && Signs);
    for (int i = 0; i < 36; ++i) {
        QCOMPARE(Test.CurTask, i);
        Click(i % 2 ? Ovrp->Answer2 : Ovrp->Answer1);
        Click(Ovrp->Confidence->Button(i % 4));
        QTest::mouseClick(Test.NextButton, Qt::LeftButton);
    }
    QCOMPARE(Test.CurTest, 1);
    for (int i = 0; i < 103; ++i) {
        QCOMPARE(Test.CurTask, i);
        // Next is enabled on every sign item except the last, index 102, which is answered but not
        // left.
        QCOMPARE(Test.NextButton->isEnabled(), i < 102);
        Click(Signs->Answer->Button(i % 3));
        if (i < 102)
            QTest::mouseClick(Test.NextButton, Qt::LeftButton);
    }
}

int RunProgramWalk(const std::function<void()> &Walk, const FolderSeam &Folders)
{
    QObject Context;
    // The walk is queued with a zero timer, so it starts only once the loop inside RunApplication
    // is running. Context owns both connections, so they end when this function returns.
    QTimer::singleShot(0, &Context, [&Walk] {
        Walk();
        if (QTest::currentTestFailed())
            QCoreApplication::exit(1);
    });
    QTimer Watchdog;
    Watchdog.setSingleShot(true);
    QObject::connect(&Watchdog, &QTimer::timeout, &Context, [] { QCoreApplication::exit(2); });
    // After two minutes, the loop is ended with 2 so that a hung program cannot stall the test
    // run.
    Watchdog.start(120000);
    return RunApplication(Folders);
}

QByteArray ExpectedResults()
{
    // The declaration and the closing root end in "\r\n", while every line in between ends in
    // "\r\r\n"; the comparison is byte for byte.
    QByteArray Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<persons>\r\r\n\t<person>\r\r\n";
    Xml += "\t\t<position>" + QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть").toUtf8() +
           "</position>\r\r\n";
    Xml += "\t\t<organization>" + QStringLiteral("Лицей2").toUtf8() + "</organization>\r\r\n";
    Xml += "\t\t<name>" + QStringLiteral("К17").toUtf8() + "</name>\r\r\n";
    Xml += "\t\t<artifacts>\r\r\n\t\t\t<artifact code=\"OVRP\">\r\r\n";
    // Answers are numbered from 1, with texts from OvrpAnswer, so they match the clicks
    // AnswerEveryItem makes.
    for (int i = 0; i < 36; ++i)
        Xml += "\t\t\t\t<answer number=\"" + QByteArray::number(i + 1) + "\">" + OvrpAnswer(i).toUtf8() +
               "</answer>\r\r\n";
    Xml += "\t\t\t</artifact>\r\r\n\t\t\t<artifact code=\"Test39\">\r\r\n";
    for (int i = 0; i < 103; ++i)
        Xml += "\t\t\t\t<answer number=\"" + QByteArray::number(i + 1) + "\">" + Test39Answer(i).toUtf8() +
               "</answer>\r\r\n";
    Xml += "\t\t\t</artifact>\r\r\n\t\t</artifacts>\r\r\n\t</person>\r\r\n</persons>\r\n";
    return Xml;
}

QJsonObject ServerConfig(const TestCertificates &Certificates)
{
    // The server presents the localhost certificate over implicit TLS and offers only PLAIN for
    // the Sender account.
    return {{QStringLiteral("mode"), QStringLiteral("smtps")},
            {QStringLiteral("cert"), Certificates.Localhost},
            {QStringLiteral("key"), Certificates.Key},
            {QStringLiteral("user"), Sender},
            {QStringLiteral("password"), Password},
            {QStringLiteral("mechanisms"), QJsonArray{QStringLiteral("PLAIN")}}};
}

ServerMail::ServerMail(quint16 Port, const QString &CaFile)
    : Settings{QStringLiteral("localhost"), Sender, Password, Road::Organiser, Port, CaFile}
{
}

bool ServerMail::Send(const QString &Organization, const QString &RespondentName, const QString &File)
{
    // Waits and Lookup are copied in on every send. Report goes by address, so the delivery's
    // report can be read from this object afterwards.
    DeliveryOptions Options;
    Options.Waits = Waits;
    Options.Lookup = Lookup;
    Options.Report = &Report;
    return MailDelivery::SendResultsByMail(Settings, Organization, RespondentName, File, Options);
}

} // namespace Road
