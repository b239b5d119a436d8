#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace core {
class TComponent;
}

namespace ui {

using TObject = core::TComponent;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// A set of modifier keys and mouse buttons held while an input event happened.
class TShiftState {
  public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftStateFlag> flags) {
        for (TShiftStateFlag flag : flags) {
            FBits |= Bit(flag);
        }
    }
    constexpr bool Contains(TShiftStateFlag flag) const { return (FBits & Bit(flag)) != 0; }
    constexpr void Include(TShiftStateFlag flag) { FBits |= Bit(flag); }
    constexpr bool operator==(const TShiftState&) const = default;

  private:
    static constexpr std::uint8_t Bit(TShiftStateFlag flag) {
        return static_cast<std::uint8_t>(1u << flag);
    }
    std::uint8_t FBits = 0;
};

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

enum class TAlign { alNone, alBottom, alClient };

// A colour: either a plain RGB value or one of the platform's system colours, which follow the
// palette of the desktop theme.
enum class TSystemColor : std::uint8_t { None, BtnFace, WindowText };

struct TColor {
    std::uint32_t Rgb = 0;  // 0xRRGGBB, used when System is None
    TSystemColor System = TSystemColor::None;
    constexpr bool operator==(const TColor&) const = default;
};

inline constexpr TColor clBlack{0x000000, TSystemColor::None};
inline constexpr TColor clBtnFace{0, TSystemColor::BtnFace};
inline constexpr TColor clWindowText{0, TSystemColor::WindowText};

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

struct TFont {
    std::string Name;
    int Height = 0;  // negative: character height in pixels at the design density
    TColor Color = clWindowText;
    std::uint8_t Style = 0;  // bit set of TFontStyle
    bool HasStyle(TFontStyle s) const { return (Style & (1u << s)) != 0; }
    bool operator==(const TFont&) const = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
using TMouseWheelEvent = std::function<void(
    TObject* Sender, TShiftState Shift, std::int32_t WheelDelta, TPoint MousePos, bool& Handled)>;

}  // namespace ui
