#pragma once

#include "output/WiegandFields.h"

#include <tuple>
#include <type_traits>

namespace twdecode {

namespace packet_read_fields {

template <typename Field, typename... Left>
inline constexpr bool IsOneOf = (std::is_same_v<Field, Left> || ...);

template <typename Fields, typename... Left> struct Without;

// The fields of `FieldList<tuple<Field...>>` but those of `Left...`, in the
// same order.
template <typename... Field, typename... Left>
struct Without<FieldList<std::tuple<Field...>>, Left...> {
    using Type = FieldList<decltype(std::tuple_cat(
        std::declval<
            std::conditional_t<IsOneOf<Field, Left...>, std::tuple<>, std::tuple<Field>>>()...))>;
};

} // namespace packet_read_fields

// The fields of a card read on an OSDP packet's row or object, after the
// packet's own: every field of a Wiegand read, in its order, but where it
// was, which the packet's source and line already say. A field added to
// the read's list comes to packets too.
using PacketReadFields =
    packet_read_fields::Without<WiegandFields, wiegand_fields::Source, wiegand_fields::Line>::Type;

} // namespace twdecode
