#include "output/OtherDataWords.h"

#include "input/OtherDataRecognition.h"
#include "output/Escaping.h"
#include "output/TextLabel.h"

namespace twdecode {

namespace {

void PutEm(OutputBuffer& out, const OtherCardData& data) {
    const decoding::Em4100Printings printed = decoding::PrintingsOf(ChipIdentifierOf(data));
    const std::uint64_t id = data.value & 0xFFFFFFFF;
    out.Put(data.onlyMaybe ? " : si c'est l'identifiant d'une carte EM4100 (125 kHz), pas une "
                             "trame Wiegand, imprimé "
                           : " (125 kHz), pas une trame Wiegand : imprimé ");
    out.Put(printed.tenDigits);
    out.Put(" (32 bits en décimal) ou ");
    out.Put(printed.threePlusFive);
    out.Put(" (3+5) ; un lecteur W26 envoie ses 24 bits bas (code site ");
    out.PutUnsigned((id >> 16) & 0xFF);
    out.Put(", numéro ");
    out.PutUnsigned(id & 0xFFFF);
    out.Put("), un lecteur W34 ses 32 bits");
}

void PutIoProx(OutputBuffer& out, const OtherCardData& data) {
    const IoProxFields fields = IoProxFieldsOf(data.value);
    out.Put(data.onlyMaybe ? " : si c'est une trame radio ioProx (Kantech XSF, 125 kHz), pas "
                             "une trame Wiegand, version "
                           : " (Kantech XSF, 125 kHz), pas une trame Wiegand : version ");
    out.PutUnsigned(fields.version);
    out.Put(", code site ");
    out.PutUnsigned(fields.facility);
    out.Put(", numéro ");
    out.PutUnsigned(fields.card);
    out.Put(" ; un lecteur Wiegand les envoie en 26 bits");
}

} // namespace

void PutOtherDataLine(OutputBuffer& out, const OtherCardData& data) {
    switch (data.kind) {
    case OtherDataKind::None:
        return;
    case OtherDataKind::Em4100:
        PutLabel(out, data.onlyMaybe ? "EM4100 possible" : "Identifiant EM4100");
        break;
    case OtherDataKind::IoProx:
        PutLabel(out, data.onlyMaybe ? "ioProx possible" : "Trame ioProx");
        break;
    case OtherDataKind::Indala:
        PutLabel(out, data.onlyMaybe ? "Indala possible" : "Trame Indala");
        break;
    case OtherDataKind::HidProx:
        PutLabel(out, "Trame HID Prox");
        break;
    case OtherDataKind::Uid1356:
        PutLabel(out, "UID 13,56 MHz");
        break;
    }
    PutTextEscaped(out, data.text);
    switch (data.kind) {
    case OtherDataKind::Em4100:
        PutEm(out, data);
        break;
    case OtherDataKind::IoProx:
        PutIoProx(out, data);
        break;
    case OtherDataKind::Indala:
        out.Put(data.onlyMaybe ? " : si c'est une trame radio Indala (125 kHz), pas une trame "
                                 "Wiegand, son code site et son numéro y sont brouillés"
                               : " (125 kHz), pas une trame Wiegand : son code site et son numéro "
                                 "y sont brouillés ; lisez la carte sur un lecteur Wiegand");
        break;
    case OtherDataKind::HidProx:
        out.Put(" (125 kHz, codage Manchester), pas une trame Wiegand : un lecteur envoie la "
                "trame qu'elle porte, ci-dessous");
        break;
    case OtherDataKind::Uid1356:
        out.Put(data.bytes == 7 ? " (7 octets" : " (4 octets");
        out.Put(
            ", MIFARE ou DESFire), pas une trame Wiegand : un lecteur W34 en envoie 4 octets, "
            "dans l'ordre ou inversés, un lecteur W26 les 3 premiers, dans l'ordre ou inversés ; "
            "chaque trame suit");
        break;
    case OtherDataKind::None:
        break;
    }
    out.Put('\n');
}

std::string_view OtherDataKey(OtherDataKind kind) {
    switch (kind) {
    case OtherDataKind::None:
        break;
    case OtherDataKind::Em4100:
        return "em4100";
    case OtherDataKind::IoProx:
        return "ioprox";
    case OtherDataKind::Indala:
        return "indala";
    case OtherDataKind::HidProx:
        return "hid_prox";
    case OtherDataKind::Uid1356:
        return "uid";
    }
    return "";
}

} // namespace twdecode
