// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/CBasePanelCont.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TUpDown.h"

#include <limits>

namespace {

// The thresholds stay at least this many points apart.
constexpr int kThresholdGap = 15;

// The error box of the settings: error kind, a single Cancel button.
void ErrorBox(const AnsiString& text) {
    MessageDlg(text, mtError, TMsgDlgButtons{mbCancel});
}

// Signs, decimal points and inner spaces fail just as letters do, so "-5" is turned down here and
// never reaches the range check. An empty field counts as non-numeric.
bool AllDigits(const AnsiString& text) {
    if (text.IsEmpty()) return false;
    for (int i = 0; i < text.Length(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// A digit string too long for 32 bits is reported as too big rather than wrapped.
long long DigitsValue(const AnsiString& digits) {
    // One above the largest int, so an overlong entry exceeds an int maximum. The loop stops on
    // reaching it: "99999999999" stops after ten digits at 9999999999 and is returned as
    // 2147483648, while "007" simply gives 7.
    constexpr long long kCap = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (int i = 0; i < digits.Length() && value < kCap; ++i)
        value = value * 10 + (digits[i] - '0');
    return std::min(value, kCap);
}

} // namespace

TUpDown* CBasePanelCont::ArrowsOf(const TEdit* field) const {
    const std::pair<const TEdit*, TUpDown*> pairs[] = {
        {EPoziom, UDPoziom},
        {ECzasTreningu, UDCzasTreningu},
        {ECzasReakcji, UDCzasReakcji},
        {ELiczbaPoprawek, UDLiczbaPoprawek},
        {EMinLiczbaZadan, UDMinLiczbaZadan},
        {EPoziomWyzszy, UDPoziomWyzszy},
        {EPoziomNizszy, UDPoziomNizszy},
    };
    // Fields that were not built or are already freed read as null; without the null test a null
    // `field` would match one of them.
    for (const auto& [f, arrows] : pairs)
        if (f && f == field) return arrows;
    return nullptr;
}

// One slot serves the whole panel, so it has to be refilled on entering each field; otherwise a
// refusal would put another field's text back.
void CBasePanelCont::SaveFieldText(TObject* sender) {
    if (auto* field = dynamic_cast<TEdit*>(sender)) savedText = field->Text().Trim();
}

bool CBasePanelCont::CheckFieldText(TEdit* field, int& value) {
    const AnsiString text = field->Text().Trim();
    // Written back before the checks, so an accepted " 7 " stays in the field as "7".
    field->SetText(text);
    if (!AllDigits(text)) {
        ErrorBox(AnsiString::FromUtf8("Nieprawidłowa wartość: ") + text + ".\n" +
                 AnsiString::FromUtf8("Musi być wprowadzona wartość numeryczna dodatnia."));
        field->SetText(savedText);
        return false;
    }
    const long long number = DigitsValue(text);
    TUpDown* arrows = ArrowsOf(field);
    const long long min = arrows ? arrows->Min() : 0;
    const long long max = arrows ? arrows->Max() : std::numeric_limits<int>::max();
    // Both ends are allowed: with arrows from 1 to 5, an entry of 5 passes and 6 is refused.
    // `value` is set only after this test, so callers must not use it when false is returned.
    if (number < min || number > max) {
        ErrorBox(AnsiString::FromUtf8("Wartość poza zakresem: ") + text + ".\n" +
                 "Dopuszczalny zakres to: " + AnsiString::FromInt(min) + " - " +
                 AnsiString::FromInt(max) + ".");
        field->SetText(savedText);
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

void CBasePanelCont::CheckField(TObject* sender) {
    int value = 0;
    if (auto* field = dynamic_cast<TEdit*>(sender)) CheckFieldText(field, value);
}

void CBasePanelCont::CheckUpperThreshold(TObject* sender) {
    if (auto* field = dynamic_cast<TEdit*>(sender)) CheckUpperEntry(field);
}

void CBasePanelCont::CheckLowerThreshold(TObject* sender) {
    if (auto* field = dynamic_cast<TEdit*>(sender)) CheckLowerEntry(field);
}

bool CBasePanelCont::CheckUpperEntry(TEdit* field) {
    int upper = 0;
    if (!EPoziomNizszy) return true;
    if (!CheckFieldText(field, upper)) return false;
    const int lower = EPoziomNizszy->Text().ToIntDef(UDPoziomNizszy->Position());
    // The threshold just typed wins and the other gives way: upper 80 against lower 70 is below 70
    // + 15, so lower becomes 65. This has to precede KeepUpperAbove, which would otherwise raise
    // the typed 80 to 85.
    if (upper < lower + kThresholdGap)
        EPoziomNizszy->SetText(AnsiString::FromInt(upper - kThresholdGap));
    // The gap already holds by now, so upper stays as typed; the call serves to rewrite both
    // fields and the band.
    KeepUpperAbove();
    return true;
}

bool CBasePanelCont::CheckLowerEntry(TEdit* field) {
    int lower = 0;
    if (!EPoziomWyzszy) return true;
    if (!CheckFieldText(field, lower)) return false;
    const int upper = EPoziomWyzszy->Text().ToIntDef(UDPoziomWyzszy->Position());
    // The mirror case: lower 70 against upper 80 moves upper to 85. Left to KeepLowerBelow alone,
    // the typed 70 would be pulled down to 65.
    if (lower > upper - kThresholdGap)
        EPoziomWyzszy->SetText(AnsiString::FromInt(lower + kThresholdGap));
    KeepLowerBelow();
    return true;
}

bool CBasePanelCont::CheckEntry(TEdit* field) {
    // Tested first because a threshold field that does not exist also reads as null and would
    // match below.
    if (field == nullptr) return true;
    if (field == EPoziomWyzszy) return CheckUpperEntry(field);
    if (field == EPoziomNizszy) return CheckLowerEntry(field);
    int value = 0;
    return CheckFieldText(field, value);
}

bool CBasePanelCont::CheckPendingEntry() {
    auto* field = dynamic_cast<TEdit*>(TWinControl::EnteredControl());
    // An edit that ArrowsOf does not know, such as one on another form, is not checked here and
    // counts as accepted.
    if (field == nullptr || !ArrowsOf(field)) return true;
    const bool accepted = CheckEntry(field);
    // The field is still being edited: what it holds now is what a refusal restores.
    SaveFieldText(field);
    return accepted;
}

void CBasePanelCont::KeepLowerBelow() {
    if (!EPoziomNizszy || !EPoziomWyzszy) return;
    // Text that is not a number falls back to the position of the arrows.
    int lower = EPoziomNizszy->Text().ToIntDef(UDPoziomNizszy->Position());
    const int upper = EPoziomWyzszy->Text().ToIntDef(UDPoziomWyzszy->Position());
    // Upper is the fixed side: 60 and 70 become 55 and 70. The write below runs even when nothing
    // moved, which keeps the band current.
    if (lower >= upper - kThresholdGap) lower = upper - kThresholdGap;
    WriteThresholds(lower, upper);
}

void CBasePanelCont::KeepUpperAbove() {
    if (!EPoziomNizszy || !EPoziomWyzszy) return;
    const int lower = EPoziomNizszy->Text().ToIntDef(UDPoziomNizszy->Position());
    int upper = EPoziomWyzszy->Text().ToIntDef(UDPoziomWyzszy->Position());
    // Here lower is the fixed side: 60 and 70 become 60 and 75.
    if (lower + kThresholdGap >= upper) upper = lower + kThresholdGap;
    WriteThresholds(lower, upper);
}

void CBasePanelCont::WriteThresholds(int lower, int upper) {
    EPoziomNizszy->SetText(AnsiString::FromInt(lower));
    EPoziomWyzszy->SetText(AnsiString::FromInt(upper));
    // The band leaves out both thresholds: 65 and 80 show as "66-79".
    if (EPoziomAktualny)
        EPoziomAktualny->SetText(AnsiString::FromInt(lower + 1) + "-" +
                                 AnsiString::FromInt(upper - 1));
}
