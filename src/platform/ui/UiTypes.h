// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

// Supplies the plain value types, enumerations and constants that controls and forms exchange.
// Flag enumerators are gathered in a small bit set, whose aliases travel as arguments of the event
// types. An event is a std::function, which throws when called while empty, so code that raises
// one has to test it first. Parameters passed by reference (Key, Action, CanClose, AllowChange)
// carry the handler's answer back to the caller.
class TObject;

/// The class library's 16-bit unsigned integer (key codes).
using Word = std::uint16_t;

/// A small set of enumerators, as the class library's `Set<>` (`s << a`, `s.Contains(a)`).
template <class E> class TSet {
public:
    constexpr TSet() = default;
    // Repeated items do no harm, since each is or-ed in: {ssShift, ssCtrl, ssCtrl} gives 1 | 4 =
    // 5.
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items)
            bits_ |= Bit(e);
    }
    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr TSet& operator<<(E e) {
        bits_ |= Bit(e);
        return *this;
    }
    // Removing an enumerator that is not in the set changes nothing. Taking ssCtrl out of 5 gives
    // 5 & ~4 = 1.
    constexpr TSet& operator>>(E e) {
        bits_ &= ~Bit(e);
        return *this;
    }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint32_t Bits() const { return bits_; }
    friend constexpr bool operator==(TSet a, TSet b) = default;

private:
    // The enumerator's number is its bit position, so it has to lie between 0 and 31 to fit the
    // mask; ssDouble is 6 and gives 64.
    static constexpr std::uint32_t Bit(E e) { return 1u << static_cast<unsigned>(e); }
    std::uint32_t bits_ = 0;
};

// The order fixes each flag's bit in TShiftState. The button flags follow TMouseButton three
// places higher: mbRight is 1, ssRight is 4.
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
/// Controls take only bsNone and bsSingle.
using TBorderStyle = TFormBorderStyle;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };
enum TUDBtnType { btNext, btPrev };
enum TUDOrientation { udHorizontal, udVertical };

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

/// Modal results (equal to the message-box answers IDOK, IDCANCEL, ...).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

/// Cursors, numbered as the class library does.
using TCursor = int;
// The numbers have gaps (-5, and -14 to -17), so they cannot be walked as one continuous range.
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

/// A rectangle as the class library keeps it: right and bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // Nothing puts the edges in order, so this is negative when Right is less than Left; Height()
    // behaves the same way.
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
// Takes edges, not a size: Rect(10, 20, 50, 30) is 40 wide and 10 high.
constexpr TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}

/// A point and a size in pixels, as the class library names their fields.
struct TPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

/// Event types. Every handler gets the sender first, as in the class library.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

/// Integer a*b/c rounded to nearest, as the Windows helper (used for point-to-pixel sizes).
constexpr int MulDiv(int a, int b, int c) {
    // -1 is also a possible true quotient, so a caller that must tell the two apart has to check c
    // itself.
    if (c == 0) return -1;
    // The product is formed in 64 bits because a * b may exceed an int; the final quotient still
    // has to fit one.
    long long p = static_cast<long long>(a) * b;
    // Half the divisor's magnitude, pushed away from zero before the truncating division, is what
    // rounds to nearest.
    long long half = (c > 0 ? c : -c) / 2;
    // The signs of p and c decide the direction, so ties go away from zero: MulDiv(-5, 1, 2) is
    // (-5 - 1) / 2 = -3, and MulDiv(8, 96, 72) is (768 + 36) / 72 = 11.
    long long q = ((p < 0) != (c < 0)) ? (p - half) / c : (p + half) / c;
    return static_cast<int>(q);
}
