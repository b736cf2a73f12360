// The builder's card field codec: a number, an integer or a packed angle
// written into a field of a card line and read back, by the builder and
// by the engine's own card reader.
//
// What must hold for any value and field:
// - a writer touches only its field's columns (lengthening the line with
//   blanks where the field lies past its end);
// - a value that is written reads back as the value rounded to the
//   field's implied decimals, and the engine reads the same number;
// - a value that is refused leaves the field all '*', which the engine
//   refuses as unreadable; a value whose digits fit is never refused;
// - a packed angle that is written (minutes and seconds not negative, as
//   the dialogs give them) reads on a bent card as the degrees, minutes
//   and tenths of seconds given.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.h"
#include "editors/fieldcodec.h"
#include "numtext.h"

namespace {

double pow10(int n) {
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

int digitCount(long long v) {
  int n = v < 0 ? 2 : 1;
  for (unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : v; u >= 10; u /= 10) ++n;
  return n;
}

// Everything but the field's columns as it was, the line lengthened with
// blanks to reach the field.
void checkOnlyFieldChanged(const CardLine& before, const CardLine& after, int col, int width) {
  const std::size_t from = static_cast<std::size_t>(col - 1), to = from + static_cast<std::size_t>(width);
  FUZZ_CHECK(after.size() == std::max(before.size(), to), "writer changed the line's length");
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= from && i < to) continue;
    const char was = i < before.size() ? before[i] : ' ';
    FUZZ_CHECK(after[i] == was, "writer changed a column outside its field");
  }
}

bool allStars(const std::string& field) { return field.find_first_not_of('*') == std::string::npos; }

void checkNumber(FuzzedDataProvider& in, CardLine line, int col, int width) {
  const int decimals = in.ConsumeIntegralInRange(0, std::min(width, 6));
  // Card values are mostly decimals of a few places; raw doubles reach
  // the extremes (huge, tiny, infinite, NaN).
  const double value = in.ConsumeBool()
                           ? static_cast<double>(in.ConsumeIntegral<std::int64_t>()) /
                                 pow10(in.ConsumeIntegralInRange(0, 8))
                           : in.ConsumeFloatingPoint<double>();
  const CardLine before = line;
  const bool ok = WriteNumber(line, col, width, decimals, value);
  checkOnlyFieldChanged(before, line, col, width);
  const std::string field = FieldText(line, col, width);
  const auto engine = dg::parseCardReal(field, decimals);
  if (!ok) {
    FUZZ_CHECK(allStars(field), "refused value not marked with '*'");
    FUZZ_CHECK(!engine, "engine reads a refused field");
    const double scaled = value * pow10(decimals);
    if (std::isfinite(scaled) && std::fabs(scaled) < 1e15)
      FUZZ_CHECK(digitCount(std::llround(scaled)) > width, "a value that fits was refused");
    return;
  }
  const double back = ReadNumber(line, col, width, decimals);
  const double tolerance = 0.5 / pow10(decimals) * (1 + 1e-9) + std::fabs(value) * 1e-15;
  FUZZ_CHECK(std::fabs(back - value) <= tolerance, "number reads back other than written");
  FUZZ_CHECK(engine && *engine == back, "engine reads another number than the builder");
}

void checkInteger(FuzzedDataProvider& in, CardLine line, int col, int width) {
  // Integer fields of cards are at most 8 columns: all of them read as int.
  width = std::min(width, 9);
  const long long value = in.ConsumeBool() ? in.ConsumeIntegral<long long>()
                                           : in.ConsumeIntegralInRange<long long>(-99999999, 999999999);
  const CardLine before = line;
  const bool ok = WriteInteger(line, col, width, value);
  checkOnlyFieldChanged(before, line, col, width);
  const std::string field = FieldText(line, col, width);
  const auto engine = dg::parseCardInt(field);
  if (!ok) {
    FUZZ_CHECK(allStars(field), "refused integer not marked with '*'");
    FUZZ_CHECK(!engine, "engine reads a refused field");
    FUZZ_CHECK(digitCount(value) > width, "an integer that fits was refused");
    return;
  }
  FUZZ_CHECK(ReadInteger(line, col, width) == value, "integer reads back other than written");
  FUZZ_CHECK(engine && *engine == value, "engine reads another integer than the builder");
}

void checkPackedAngle(FuzzedDataProvider& in, CardLine line, int col) {
  const int degrees = in.ConsumeIntegralInRange(-1000, 1000);
  const int minutes = in.ConsumeIntegralInRange(-100, 100);
  const double seconds = in.ConsumeBool() ? in.ConsumeIntegralInRange(-1000, 10000) / 10.0
                                          : in.ConsumeFloatingPoint<double>();
  const CardLine before = line;
  const bool ok = WritePackedAngle(line, col, degrees, minutes, seconds);
  checkOnlyFieldChanged(before, line, col, 8);
  // The dialogs give minutes and seconds of 0 and more, the sign in the
  // degrees; other values are not checked here.
  if (!ok || minutes < 0 || seconds < 0) return;
  // A bent card reads the packed angle as one whole number, DDDMMSSs.
  const auto packed = dg::parseCardInt(FieldText(line, col, 8));
  FUZZ_CHECK(packed.has_value(), "engine cannot read a written packed angle");
  const long long magnitude = std::llabs(static_cast<long long>(degrees)) * 100000 + minutes * 1000LL +
                              std::llround(seconds * 10);
  FUZZ_CHECK(*packed == (degrees < 0 ? -magnitude : magnitude), "packed angle reads as another angle");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int op = in.ConsumeIntegralInRange(0, 3);
  const int col = in.ConsumeIntegralInRange(1, 81);
  const int width = in.ConsumeIntegralInRange(1, 12);
  CardLine line = in.ConsumeRandomLengthString(100);
  switch (op) {
    case 0: checkNumber(in, line, col, width); break;
    case 1: checkInteger(in, line, col, width); break;
    case 2: checkPackedAngle(in, line, std::min(col, 73)); break;
    default: {
      // Reading any text never fails, and a blank field is 0.
      const double v = ReadNumber(line, col, width, in.ConsumeIntegralInRange(0, 6));
      FUZZ_CHECK(std::isfinite(v), "a field reads as a value that is not finite");
      if (FieldText(line, col, width).find_first_not_of(' ') == std::string::npos)
        FUZZ_CHECK(v == 0 && ReadInteger(line, col, width) == 0, "a blank field reads other than 0");
      break;
    }
  }
  return 0;
}
