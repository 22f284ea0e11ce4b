// libFuzzer target for the conversions that read what users type and what the file holds:
// ToNumber, ToInteger, ToDateTime and NameInitials, on the input bytes taken as UTF-8 and as GBK.
// ToNumber reads a plain text in place and a text with full-width characters after folding it:
// the two readings are compared on each text and its full-width spelling.
// Built by bench/run.sh with clang -fsanitize=fuzzer,address; not by CI.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringDecoder>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Conversions.h"
#include "FullWidthSpelling.h"
#include "NameInitials.h"

namespace {

[[noreturn]] void Broken(const char* what, const QString& text) {
    std::fprintf(stderr, "invariant broken: %s for \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

void Check(const QString& text) {
    const double number = ToNumber(text);
    if (!std::isfinite(number)) Broken("ToNumber is not finite", text);
    const double wideNumber = ToNumber(FullWidthSpelling(text));
    if (wideNumber != number || std::signbit(wideNumber) != std::signbit(number))
        Broken("ToNumber reads the full-width spelling otherwise", text);
    ToInteger(text);

    // A date text reads as its date-time, which ToText writes back as a text that reads as the
    // same date-time again; anything else reads as the earliest date-time.
    const QDateTime moment = ToDateTime(text);
    if (!moment.isValid()) Broken("ToDateTime is not valid", text);
    if (moment != EarliestDateTime()) {
        const QString written = ToText(moment);
        if (ToDateTime(written) != moment) Broken("ToText does not read back", text);
    }

    for (const QChar c : NameInitials(text))
        if (c < u'a' || c > u'z') Broken("NameInitials gives a character other than a to z", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Check(QString::fromUtf8(bytes));
    QStringDecoder gbk("GBK");
    Check(gbk.decode(bytes));
    return 0;
}
