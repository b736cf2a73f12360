// Runs a test under a comma-decimal locale (German), in the C library and
// in Qt, so a number that went through either would show it.
#pragma once

#include <QLocale>
#include <clocale>
#include <cstdio>
#include <string>

struct GermanLocale {
  GermanLocale() {
    cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  ~GermanLocale() {
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
  }
  // True when the C library really prints a comma now.
  bool active() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    return cLocale && std::string(buf) == "1,5";
  }
  bool cLocale = false;
};
