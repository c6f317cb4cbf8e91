#include "support/RespondentRoad.h"

#include "frames/PhraseStrengthFrame.h"
#include "frames/SignFrame.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "support/MailTestServer.h"

#include <QJsonArray>
#include <QPushButton>
#include <QtTest>

namespace Road {

namespace {

QString OvrpAnswer(int Item)
{
    const QString Letter = Item % 2 ? QStringLiteral("б") : QStringLiteral("а");
    const QString Strength =
        QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}.at(
            Item % 4);
    return Strength == u"0" ? Strength : Strength + Letter;
}

QString Test39Answer(int Item)
{
    return QStringList{QStringLiteral("+"), QStringLiteral("0"), QStringLiteral("-")}.at(Item % 3);
}

void Click(QWidget *Control)
{
    QTest::mouseClick(Control, Qt::LeftButton, {}, QPoint(8, Control->height() / 2));
}

} // namespace

void AnswerEveryItem(TTestForm &Test)
{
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
        QCOMPARE(Test.NextButton->isEnabled(), i < 102);
        Click(Signs->Answer->Button(i % 3));
        if (i < 102)
            QTest::mouseClick(Test.NextButton, Qt::LeftButton);
    }
}

QByteArray ExpectedResults()
{
    QByteArray Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<persons>\r\r\n\t<person>\r\r\n";
    Xml += "\t\t<position>" + QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть").toUtf8() +
           "</position>\r\r\n";
    Xml += "\t\t<organization>" + QStringLiteral("Лицей2").toUtf8() + "</organization>\r\r\n";
    Xml += "\t\t<name>" + QStringLiteral("К17").toUtf8() + "</name>\r\r\n";
    Xml += "\t\t<artifacts>\r\r\n\t\t\t<artifact code=\"OVRP\">\r\r\n";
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
    DeliveryOptions Options;
    Options.Report = &Report;
    return MailDelivery::SendResultsByMail(Settings, Organization, RespondentName, File, Options);
}

} // namespace Road
