/*
 * Copies the flags, move and tool of an engine crash record into a report, then words that report
 * as the question put to the user.
 */
#include "app/hbCollisionReport.h"

#include <cstdio>
#include <string>

#include "foundation/hbTextConversion.h"

CollisionReport CollisionReport::FromCrashRecord(const hbkCrashRecord& record) {
    CollisionReport report;
    report.flags = record.flags;
    report.moveNumber = record.moveNumber;
    report.toolNumber = record.toolNumber;
    return report;
}

misc::hbString CollisionReportText(const CollisionReport& report) {
    static const wchar_t* const phrases[] = {L"during a rapidmove the edge ", L"the non cutting part of the edge ",
                                             L"the arbor ", L"the Holder "};
    std::wstring text = L"Simulation detected that, \n";
    // The phrases must stand in bit order. Flags 5 (bits 0 and 2) gives the rapid move phrase
    // followed by the arbor phrase; bits above 3 add nothing.
    for (int bit = 0; bit < 4; ++bit)
        if (report.flags & (1u << bit))
            text += phrases[bit];
    char numbers[128];
    std::snprintf(numbers, sizeof(numbers), "%d", report.toolNumber);
    text += L"\ncollided with the actual stock!\n\nTool number   : " + misc::NarrowToWide(numbers, -1);
    // "%f" prints six decimals, so move 12 reads 12.000000.
    std::snprintf(numbers, sizeof(numbers), "%f", static_cast<double>(report.moveNumber));
    text += L"\nMove number : " + misc::NarrowToWide(numbers, -1) + L"\n\nContinue an ignore next? ";
    return misc::hbString(text);
}
