// The builder's entry point: starts the application and runs its event
// loop until the main frame closes; exit status 1 when it cannot start.
#include <QApplication>

#include "shell/dgnbld.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CDgnbldApp builder;
  if (!builder.InitInstance()) return 1;
  return app.exec();
}
