/*
 * Decodes packed angles as the engine reads them and decides, per field, what text a dialog shows
 * in place of a member's value. ReadBentAngle and ReadTAngle read a field's columns through the
 * engine's number readers and unpack the result. ShownInstead uses those same readers to test
 * whether the engine accepts a field.
 */
#include "editors/cardfields.h"

#include <cmath>
#include <cstdlib>

#include "editors/fieldcodec.h"
#include "framework/numtext.h"
#include "engine/packed_angle.h"

namespace cards {

SignedAngle UnpackAngle(long long packed) {
  // Division truncates toward zero, so each part takes the sign of packed: -4530125 gives d -45, n
  // -30 and t -125. The magnitudes become 45, 30 and 12.5, with the sign kept apart.
  long long d = packed / 100000, n = packed / 1000 - 100 * d, t = packed - 1000 * (100 * d + n);
  return {packed < 0, static_cast<int>(std::llabs(d)), static_cast<int>(std::llabs(n)),
          static_cast<double>(std::llabs(t)) / 10};
}

std::optional<SignedAngle> ReadBentAngle(std::string_view line, int col) {
  std::optional<int> packed = EngineInteger(line, col, 8);
  if (!packed) return std::nullopt;
  return UnpackAngle(*packed);
}

std::optional<SignedAngle> ReadTAngle(std::string_view line, int col) {
  std::optional<double> v = EngineNumber(line, col, 8, 4);
  // A number the engine's unpacking refuses (error 11) is no angle either.
  if (!v || !std::isfinite(*v) || std::fabs(*v) >= 1e8) return std::nullopt;
  dg::PackedAngle a = dg::unpackTAngle(*v);
  // A negative number that unpacks to no angle at all (-0.0000001) is the
  // angle 0: no card holds a minus zero the engine reads as negative.
  bool negative = *v < 0 && (a.deg != 0 || a.min != 0 || a.sec != 0);
  return SignedAngle{negative, std::abs(a.deg), std::abs(a.min), std::fabs(a.sec)};
}

std::optional<std::string> ShownInstead(std::string_view line, const CardField& f) {
  bool readable = true;
  switch (f.read) {
    case FieldRead::Columns: return std::nullopt;
    case FieldRead::Number: readable = EngineNumber(line, f.col, f.width, f.decimals).has_value(); break;
    case FieldRead::Integer: readable = EngineInteger(line, f.col, f.width).has_value(); break;
    case FieldRead::BentAngle: readable = ReadBentAngle(line, f.col).has_value(); break;
    case FieldRead::TAngle: readable = ReadTAngle(line, f.col).has_value(); break;
    case FieldRead::WholeNumber: {
      std::optional<double> v = EngineNumber(line, f.col, f.width, 0);
      // Where the whole-number reading differs from the engine's value, the engine's value is
      // shown as text because the integer control cannot hold it.
      if (v && ReadWholeNumber(line, f.col, f.width) != *v) return fw::FormatDouble(*v);
      readable = v.has_value();
      break;
    }
  }
  if (readable) return std::nullopt;
  // Only a field the engine refuses reaches here; its columns are shown as typed, without
  // surrounding blanks.
  return Unpadded(FieldText(line, f.col, f.width));
}

}  // namespace cards
