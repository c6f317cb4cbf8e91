// The limit of the start-up benchmark: a Qt Widgets program that shows one
// window with a line of text and does nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication Application(argc, argv);
    QLabel Window(QStringLiteral("Для начала работы нажмите любую клавишу"));
    Window.setObjectName(QStringLiteral("MinimalWindow"));
    Window.resize(843, 363);
    Window.show();
    return QApplication::exec();
}
