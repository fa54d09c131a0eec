#pragma once

#include <optional>
#include <string>

namespace vistrel {

/// What the handheld does when a region is touched or a page opens: a button press on the
/// controller and/or a jump to another page. The five texts keep the order of the file's
/// attributes.
struct Function {
    std::string sector;        ///< "sector": controller sector; empty means none
    std::string buttonNumber;  ///< "codigo": button to press (shown as "alias")
    std::string
        jumpTarget;  ///< "pagina": empty = no jump, "/back" = previous page, else a page name
    std::string connectivity;  ///< "tipoComunicacion": "wifi", "bt", or empty when never edited
    std::string btAddress;     ///< "btMacAddress": Bluetooth receiver, needed for "bt"

    bool IsEmpty() const
    {
        return sector.empty() && buttonNumber.empty() && jumpTarget.empty() &&
               connectivity.empty() && btAddress.empty();
    }
    friend bool operator==(const Function&, const Function&) = default;
};

/// Some fields of a function, each set only when given: what one edit of several regions'
/// functions changes, every other field staying each region's own.
struct FunctionChange {
    std::optional<std::string> sector;
    std::optional<std::string> buttonNumber;
    std::optional<std::string> jumpTarget;
    std::optional<std::string> connectivity;
    std::optional<std::string> btAddress;

    Function AppliedTo(Function function) const
    {
        if (sector)
            function.sector = *sector;
        if (buttonNumber)
            function.buttonNumber = *buttonNumber;
        if (jumpTarget)
            function.jumpTarget = *jumpTarget;
        if (connectivity)
            function.connectivity = *connectivity;
        if (btAddress)
            function.btAddress = *btAddress;
        return function;
    }
    friend bool operator==(const FunctionChange&, const FunctionChange&) = default;
};

inline constexpr const char* BackJump = "/back";
inline constexpr const char* ConnectivityWifi = "wifi";
inline constexpr const char* ConnectivityBluetooth = "bt";

}  // namespace vistrel
