#include "CQuillonApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    CQuillonApp app;
    return app.InitInstance();
}
