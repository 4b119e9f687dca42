#pragma once

// The kinds of protection an AP offers, as the scan window filters them.

#include <cstdint>
#include <initializer_list>

namespace nimbrela {

enum class SecurityClass : uint8_t { Open, Wep, Wpa, Wpa2, Wpa3, Enterprise };
inline constexpr int kSecurityClassCount = 6;

// Every class an AP offers: a WPA2/WPA3 transition network offers both, an
// enterprise network also the generation of its key management.
class SecurityClasses {
public:
    constexpr SecurityClasses() = default;
    constexpr SecurityClasses(std::initializer_list<SecurityClass> classes) {
        for (SecurityClass c : classes) add(c);
    }
    constexpr void add(SecurityClass c) { bits_ = static_cast<uint8_t>(bits_ | bit(c)); }
    constexpr bool has(SecurityClass c) const { return (bits_ & bit(c)) != 0; }
    constexpr bool operator==(const SecurityClasses&) const = default;

private:
    static constexpr uint8_t bit(SecurityClass c) { return static_cast<uint8_t>(1u << static_cast<unsigned>(c)); }
    uint8_t bits_ = 0;
};

}  // namespace nimbrela
