// Cards are bytes, one byte a column, shown and edited as Latin-1.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace fw {

inline QString FromLatin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string ToLatin1(const QString& text) {
  QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// True when every character of the text has a Latin-1 byte.
inline bool IsLatin1(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 0xFF) return false;
  return true;
}

// Card bytes put into a message (UTF-8), each character as the card list
// draws it (a control byte by its sign).
std::string CardTextUtf8(std::string_view bytes);

// File names are local bytes.
std::string ToLocalPath(const QString& path);
QString FromLocalPath(const std::string& path);

}  // namespace fw
