#include <QCoreApplication>

#include "app/HeadlessHelper.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavelo-helper"));
    tavelo::HeadlessHelper helper;
    if (!helper.installSignalHandlers())
        return 1;
    helper.start();
    return QCoreApplication::exec();
}
