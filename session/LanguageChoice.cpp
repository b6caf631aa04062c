/*
 * Maps a choice from the language list to the interface language and the stored setting. Only the
 * English and Dutch items change anything. For every other item, the table's text, when not empty,
 * is shown as an information box, and the language stays as it was.
 */
#include "session/LanguageChoice.h"

#include <array>

namespace orvan {
namespace {

// Indexed by the list's items: "Your Language", "English", "Nederlands", "Italiano", "Deutsch",
// "Português", "Francais", "Turkce", "Dansk", "Bahasa Indonesia", "Polski".
constexpr std::array<std::string_view, 11> kInfoTexts = {
    "ORVAN will allow you to Translate the Interface Text into your own Language. Contact us for Details",
    "",
    "",
    "ORVAN ti permetterà di tradurre il testo nella tua lingua. Contattateci per maggiori informazioni",
    "ORVAN Ihnen erlaubt, um die Interface-Text in Ihrer eigenen Sprache. Kontaktieren Sie uns für Details",
    "ORVAN lhe permitirá traduzir o texto da relação para o seu próprio idioma. Entre em contato conosco "
    "para "
    "detalhes",
    "ORVAN vous permettra de traduire le texte d'interface dans votre langue. Contactez-nous pour les "
    "détails",
    "ORVAN kendi dile Arayüz Metin Translate saglar. Bize Ayrintilar",
    "ORVAN vil give dig mulighed for at oversætte den Interface Tekst til dit eget sprog. Kontakt os for "
    "yderligere oplysninger",
    "ORVAN akan memungkinkan Anda untuk Interface Terjemahkan teks ke dalam bahasa Anda sendiri. Hubungi "
    "kami "
    "untuk Detail",
    "ORVAN pozwoli Przetlumacz tekst interfejsu na swój jezyk. Contact us for details",
};

} // namespace

std::string_view LanguageInfoText(int item)
{
    // Negative or too-large items get an empty view, which ChooseLanguage treats as no box to
    // show.
    if (item < 0 || item >= static_cast<int>(kInfoTexts.size()))
        return {};
    return kInfoTexts[static_cast<size_t>(item)];
}

InterfaceLanguage StartLanguage(GeneralSettings& settings)
{
    // Only a stored 1 is rewritten, to 2; any other stored value is left as it is. The interface
    // still starts in English either way.
    if (settings.LanguageChoice == 1)
        settings.LanguageChoice = kLanguageEnglish;
    return InterfaceLanguage::English;
}

InterfaceLanguage ChooseLanguage(int item, InterfaceLanguage current, GeneralSettings& settings,
                                 Reporter& reporter)
{
    if (item == kLanguageItemEnglish) {
        settings.LanguageChoice = kLanguageEnglish;
        return InterfaceLanguage::English;
    }
    if (item == kLanguageItemDutch) {
        settings.LanguageChoice = kLanguageDutch;
        return InterfaceLanguage::Dutch;
    }
    // Items 1 and 2 were handled above. Their table entries are empty, so only items 0 and 3 to 10
    // show a box.
    const std::string_view text = LanguageInfoText(item);
    if (!text.empty())
        reporter.Tell(MessageKind::Information, std::string(text));
    return current;
}

} // namespace orvan
