#include "decoding/osdp/Codes.h"

#include <algorithm>
#include <array>

namespace decoding::osdp {

namespace {

// The commands and replies of SIA OSDP 2.2 (Annex A), as libosdp's
// documentation also lists them.
constexpr std::array Commands{
    CodeName{0x60, "osdp_POLL", "interrogation"},
    CodeName{0x61, "osdp_ID", "demande d'identification"},
    CodeName{0x62, "osdp_CAP", "demande des capacités"},
    CodeName{0x63, "osdp_DIAG", "diagnostic"},
    CodeName{0x64, "osdp_LSTAT", "demande d'état local"},
    CodeName{0x65, "osdp_ISTAT", "demande d'état des entrées"},
    CodeName{0x66, "osdp_OSTAT", "demande d'état des sorties"},
    CodeName{0x67, "osdp_RSTAT", "demande d'état du lecteur"},
    CodeName{0x68, "osdp_OUT", "commande des sorties"},
    CodeName{0x69, "osdp_LED", "commande des voyants"},
    CodeName{0x6A, "osdp_BUZ", "commande du buzzer"},
    CodeName{0x6B, "osdp_TEXT", "affichage de texte"},
    CodeName{0x6C, "osdp_RMODE", "mode du lecteur"},
    CodeName{0x6D, "osdp_TDSET", "réglage de la date et de l'heure"},
    CodeName{0x6E, "osdp_COMSET", "réglage de la communication"},
    CodeName{0x73, "osdp_BIOREAD", "lecture biométrique"},
    CodeName{0x74, "osdp_BIOMATCH", "comparaison biométrique"},
    CodeName{0x75, "osdp_KEYSET", "envoi d'une clé de chiffrement"},
    CodeName{0x76, "osdp_CHLNG", "défi d'ouverture du canal sécurisé"},
    CodeName{0x77, "osdp_SCRYPT", "cryptogramme du contrôleur"},
    CodeName{0x7B, "osdp_ACURXSIZE", "taille de réception du contrôleur"},
    CodeName{0x7C, "osdp_FILETRANSFER", "transfert de fichier"},
    CodeName{0x80, "osdp_MFG", "commande du fabricant"},
    CodeName{0xA1, "osdp_XWR", "écriture étendue"},
    CodeName{0xA2, "osdp_ABORT", "abandon de l'opération en cours"},
    CodeName{0xA3, "osdp_PIVDATA", "demande de données PIV"},
    CodeName{0xA4, "osdp_GENAUTH", "demande d'authentification"},
    CodeName{0xA5, "osdp_CRAUTH", "demande de réponse cryptographique"},
    CodeName{0xA7, "osdp_KEEPACTIVE", "maintien du canal sécurisé"},
};

constexpr std::array Replies{
    CodeName{0x40, "osdp_ACK", "acquittement"},
    CodeName{0x41, "osdp_NAK", "refus"},
    CodeName{0x45, "osdp_PDID", "identification"},
    CodeName{0x46, "osdp_PDCAP", "capacités"},
    CodeName{0x48, "osdp_LSTATR", "état local"},
    CodeName{0x49, "osdp_ISTATR", "état des entrées"},
    CodeName{0x4A, "osdp_OSTATR", "état des sorties"},
    CodeName{0x4B, "osdp_RSTATR", "état du lecteur"},
    CodeName{0x50, "osdp_RAW", "lecture de carte en bits"},
    CodeName{0x51, "osdp_FMT", "lecture de carte en caractères"},
    CodeName{0x53, "osdp_KEYPAD", "touches de clavier"},
    CodeName{0x54, "osdp_COM", "configuration de la communication"},
    CodeName{0x57, "osdp_BIOREADR", "données biométriques"},
    CodeName{0x58, "osdp_BIOMATCHR", "résultat de la comparaison biométrique"},
    CodeName{0x76, "osdp_CCRYPT", "cryptogramme du lecteur"},
    CodeName{0x78, "osdp_RMAC_I", "MAC initial du canal sécurisé"},
    CodeName{0x79, "osdp_BUSY", "lecteur occupé"},
    CodeName{0x7A, "osdp_FTSTAT", "état du transfert de fichier"},
    CodeName{0x80, "osdp_PIVDATAR", "données PIV"},
    CodeName{0x81, "osdp_GENAUTHR", "réponse d'authentification"},
    CodeName{0x82, "osdp_CRAUTHR", "réponse cryptographique"},
    CodeName{0x83, "osdp_MFGSTATR", "état du fabricant"},
    CodeName{0x84, "osdp_MFGERRR", "erreur du fabricant"},
    CodeName{0x90, "osdp_MFGREP", "réponse du fabricant"},
    CodeName{0xB1, "osdp_XRD", "lecture étendue"},
};

// The error codes of osdp_NAK (SIA OSDP 2.2, 7.3).
constexpr std::array<std::string_view, 10> NakReasons{
    "aucune erreur",
    "CRC ou somme de contrôle faux",
    "longueur de commande fausse",
    "commande inconnue",
    "numéro de séquence inattendu",
    "type de bloc de sécurité non pris en charge",
    "communication chiffrée exigée",
    "type biométrique non pris en charge",
    "format biométrique non pris en charge",
    "enregistrement de la commande impossible à traiter",
};

template <std::size_t Size>
CodeName Find(const std::array<CodeName, Size>& table, std::uint8_t code) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [code](const CodeName& name) { return name.code == code; });
    return found == table.end() ? CodeName{code, {}, {}} : *found;
}

} // namespace

CodeName NameOf(std::uint8_t code, bool reply) {
    return reply ? Find(Replies, code) : Find(Commands, code);
}

std::string_view NakReason(std::uint8_t reason) {
    return reason < NakReasons.size() ? NakReasons[reason] : std::string_view{};
}

} // namespace decoding::osdp
