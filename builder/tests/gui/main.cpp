// Runs one QtTest class by name (each is its own CTest entry), or all.
#include <QApplication>
#include <QTest>
#include <cstdio>

#include "fakes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string which = argc > 1 ? argv[1] : "";
  QStringList args{QString::fromLocal8Bit(argv[0])};
  for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  int failed = 0;
  bool found = false;
  for (auto& [name, make] : TestClasses()) {
    if (!which.empty() && which != name) continue;
    found = true;
    std::unique_ptr<QObject> test(make());
    failed += QTest::qExec(test.get(), args);
  }
  if (!found) {
    std::fprintf(stderr, "no test class %s\n", which.c_str());
    return 2;
  }
  return failed ? 1 : 0;
}
