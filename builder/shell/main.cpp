#include <QApplication>

#include "shell/dgnbld.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CDgnbldApp builder;
  if (!builder.InitInstance()) return 1;
  return app.exec();
}
