/*
 * Keeps the program's message texts in one shared list, addressed by position. FillMessageList
 * loads the built-in Hungarian texts, and TranslateMessageList then replaces them one by one from
 * a language file when the settings ask for it. The order matters: translation walks the entries
 * already in the list, so it does nothing on an empty one, and a later fill puts the Hungarian
 * texts back. The position is also part of the key in the language file, so the list and that file
 * depend on the same numbering.
 */
#include "common/StrLista.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"

// Empty until FillMessageList has run, so reading an entry before that is out of range. Afterwards
// it holds 153 entries, 0 to 152, and translation changes their texts but not their number. It is
// an ordinary global without a lock, so filling and translating belong in start-up, before other
// threads read it. Code that copied a text earlier keeps the old wording after a translation.
QStringList MessageList;

namespace {
// The numbers are fixed: code refers to the entries by them. 32 and 74 are the same text on purpose;
// the runs of blanks in 136, 137 and 143 align columns of plain-text mails.
QStringList hungarianMessages()
{
    // The position in this list is the message number; the trailing comments only help counting.
    // Empty entries such as 18 and 95 hold their places: removing 18 would turn 19 into 18 and
    // shift everything after it, so new texts go at the end. Several entries are parts of a
    // sentence, not whole messages: 71 and 72 leave room for a number of days between them, 12
    // starts with a blank, and 124 opens a bracket it does not close. The blanks in 133 to 135 and
    // 140 to 142 bring each group's colons to one column, 11 and 7 characters wide.
    return {
        QString(), // 0
        QStringLiteral("Bizonylat sztornózás kész."), // 1
        QStringLiteral("Gyártás törlése kész."), // 2
        QStringLiteral("Gyártás könyvelése kész."), // 3
        QStringLiteral("A karbantartó indítása miatt lépjen ki a raktár programból."), // 4
        QStringLiteral("Bizonylat könyvelése kész."), // 5
        QStringLiteral("Indítsa újra a programot a módosítások érvénybe léptetéséhez!"), // 6
        QStringLiteral("Archív állomány kész."), // 7
        QStringLiteral("A készletek visszaállítása kész."), // 8
        QStringLiteral("Az üzenet elküldve."), // 9
        QStringLiteral("SQL futtatás kész."), // 10
        QStringLiteral("Nyilvántartási ár módosítása kész."), // 11
        QStringLiteral(" file export kész."), // 12
        QStringLiteral("File FTP export kész."), // 13
        QStringLiteral("HTML file FTP export kész."), // 14
        QStringLiteral("File letöltés kész."), // 15
        QStringLiteral("Adatbázis megnyitása sikertelen"), // 16
        QStringLiteral("Ismeretlen hiba, indítsa újra a programot."), // 17
        QString(), // 18
        QStringLiteral("Valuta használat mellett csak nettó alapon használható a program."), // 19
        QStringLiteral("Adatok módosítása nem engedélyezett."), // 20
        QStringLiteral("Nincs jogosultság a művelethez."), // 21
        QStringLiteral("Már legyártott csomag, nem módosítható"), // 22
        QStringLiteral("Valóban töröljem a sort?"), // 23
        QStringLiteral("Megerősítés"), // 24
        QStringLiteral("Mennyiség"), // 25
        QStringLiteral("Számlázott szállítólevél csak számlával együtt sztornózható."), // 26
        QStringLiteral("Hiba a művelet közben:"), // 27
        QStringLiteral("Ez a foglalás már törölve lett."), // 28
        QStringLiteral("A gyártás már könyvelve lett."), // 29
        QStringLiteral("Jelszó változtatás kész."), // 30
        QStringLiteral("Számla nyomtatás nem ismételhető."), // 31
        QStringLiteral("A bizonylat már sztornózva lett!"), // 32
        QStringLiteral("Nincs E-mail cím megadva"), // 33
        QStringLiteral("Az árajánlat már teljesült."), // 34
        QStringLiteral("A megrendelés már teljesült."), // 35
        QStringLiteral("A bizonylat még nem lett könyvelve"), // 36
        QStringLiteral("Nincs kiválasztva bizonylat"), // 37
        QStringLiteral("Nem várt hiba:"), // 38
        QStringLiteral("Nincs elegendő készlet:"), // 39
        QStringLiteral("Már könyvelt gyártás nem törölhető"), // 40
        QStringLiteral("Ez a cikk nem termék, vagy nincs beállítva direkt fogyás"), // 41
        QStringLiteral("Gyártás már könyvelve lett."), // 42
        QStringLiteral("Nincs gyártás kiválasztva"), // 43
        QStringLiteral("Érvénytelen program típus meghatározás, program vége."), // 44
        QStringLiteral("A program már fut egy példányban az Ön gépén."), // 45
        QStringLiteral("Eredeti szállítólevél keresés csak visszavétnél használható."), // 46
        QStringLiteral("Számla keresés csak szállítólevélnél, vagy visszavétnél használható."), // 47
        QStringLiteral("Bizonylat még nem lett számlázva."), // 48
        QStringLiteral("Állítsa be az alapértelmezett fizetési módot!"), // 49
        QStringLiteral("A bizonylat már könyvelve lett."), // 50
        QStringLiteral("Hiányos adat megadás"), // 51
        QStringLiteral("Érvénytelen, vagy hiányos adat megadás"), // 52
        QStringLiteral("Ügyfél megadása kötelező"), // 53
        QStringLiteral("Valóban sztornózzam a bizonylatot?"), // 54
        QStringLiteral("Valóban töröljem a foglalást?"), // 55
        QStringLiteral("Valóban teljesült az árajánlat?"), // 56
        QStringLiteral("Valóban teljesült az áru rendelés"), // 57
        QStringLiteral("Az aktuális szállítólevélből kéri a visszavétet?"), // 58
        QStringLiteral("Elkészítsem a szállítólevelet?"), // 59
        QStringLiteral("Kérdés"), // 60
        QStringLiteral("Visszafelé is felcserélhetőek?"), // 61
        QStringLiteral("Hiba a mentés során:"), // 62
        QStringLiteral("Hibás jelszó megadás"), // 63
        QStringLiteral("Érvénytelen felhasználó, vagy jelszó"), // 64
        QStringLiteral("Nincsenek a mozgásnak tételei."), // 65
        QStringLiteral("A szállítólevél már számlázva lett."), // 66
        QStringLiteral("Termék megadása kötelező"), // 67
        QStringLiteral("Nincs kiválasztva cikkszám."), // 68
        QStringLiteral("Add meg a mennyiséget"), // 69
        QStringLiteral("Valóban töröljem a bejegyzést?"), // 70
        QStringLiteral("Az adatbázis több mint"), // 71
        QStringLiteral("napja nem lett archiválva. Archiváljam most?"), // 72
        QStringLiteral("Van még új tétel?"), // 73
        QStringLiteral("A bizonylat már sztornózva lett!"), // 74
        QStringLiteral("Cikktörzs"), // 75
        QStringLiteral("Vevő"), // 76
        QStringLiteral("Beszállító"), // 77
        QStringLiteral("Mozgás"), // 78
        QStringLiteral("Árajánlat"), // 79
        QStringLiteral("Rendelés"), // 80
        QStringLiteral("Számla"), // 81
        QStringLiteral("Foglalás"), // 82
        QStringLiteral("Bizomány"), // 83
        QStringLiteral("Gyártás"), // 84
        QStringLiteral("Keresés"), // 85
        QStringLiteral("Add meg a bizonylatszámot!"), // 86
        QStringLiteral("Bizonylatszám"), // 87
        QStringLiteral("Add meg a garancia azonosítót!"), // 88
        QStringLiteral("Figyelmeztetés"), // 89
        QStringLiteral("Valóban mentsem a jelenlegi készleteket?"), // 90
        QStringLiteral("mentése kész."), // 91
        QStringLiteral("ker.ár 2"), // 92
        QStringLiteral("ker.ár 3"), // 93
        QStringLiteral("Nem létező adatbázis mappa, alapértelmezés visszaállítva."), // 94
        QString(), // 95
        QString(), // 96
        QStringLiteral("Megjegyzés"), // 97
        QStringLiteral("Add meg a megjegyzést"), // 98
        QStringLiteral("Megnevezés"), // 99
        QStringLiteral("Add meg a megnevezést"), // 100
        QStringLiteral("Rövid leírás"), // 101
        QStringLiteral("Add meg a rövid leírást"), // 102
        QStringLiteral("Árfolyam:"), // 103
        QStringLiteral("Add meg a NETTÓ árat!"), // 104
        QStringLiteral("Add meg a BRUTTÓ árat!"), // 105
        QStringLiteral("Végzett munka"), // 106
        QStringLiteral("Add meg a végzett munkát"), // 107
        QStringLiteral("Munkaóra"), // 108
        QStringLiteral("Add meg a munkaórát"), // 109
        QStringLiteral("Összeállított mennyiség"), // 110
        QStringLiteral("Árfolyam megadás:"), // 111
        QStringLiteral("Nem található cikkszám az állományban."), // 112
        QStringLiteral("Frissített cikkek száma:"), // 113
        QStringLiteral("Új cikkek száma:"), // 114
        QStringLiteral("File létrehozási hiba"), // 115
        QStringLiteral("Áru foglalás"), // 116
        QStringLiteral("Általános készletmozgás"), // 117
        QStringLiteral("ügyfél"), // 118
        QStringLiteral("Cikkszámot használjam termékszám helyett?"), // 119
        QStringLiteral("Hiba a levélküldés közben."), // 120
        QStringLiteral("Bizonylat küldése ügyfélnek"), // 121
        QStringLiteral("Levél küldése ügyfélnek"), // 122
        QStringLiteral("Kedves"), // 123
        QStringLiteral("Áru rendelés (biz.szám:"), // 124
        QStringLiteral("Bizonylat dátuma:"), // 125
        QStringLiteral("Értesítés szállítólevél kiadásról (biz.szám:"), // 126
        QStringLiteral("Értesítés selejtezésről (biz.szám:"), // 127
        QStringLiteral("Értesítés saját felhasználásról (biz.szám:"), // 128
        QStringLiteral("Értesítés bevétjegy kiadásról (biz.szám:"), // 129
        QStringLiteral("Árajánlat (biz.szám:"), // 130
        QStringLiteral("Értesítés proforma kibocsátásról (biz.szám: P"), // 131
        QStringLiteral("várt szállítási határidő:"), // 132
        QStringLiteral("Kibocsátó :"), // 133
        QStringLiteral("Adószám   :"), // 134
        QStringLiteral("Bankszámla:"), // 135
        QStringLiteral("sor |cikk megnevezés                    |m.e.    |menny. |   nettó ár"), // 136
        QStringLiteral("sor |cikk megnevezés                    |m.e.    |menny. |  elvárt ár"), // 137
        QStringLiteral("-- termékszám:"), // 138
        QStringLiteral("-- cikkszám:"), // 139
        QStringLiteral("Nettó :"), // 140
        QStringLiteral("ÁFA   :"), // 141
        QStringLiteral("Bruttó:"), // 142
        QStringLiteral("sor |cikk megnevezés                       |mert.   | menny.|    nettó|   bruttó|"), // 143
        QStringLiteral("Összesen"), // 144
        QStringLiteral("*** FIZETVE ***"), // 145
        QStringLiteral("Üdvözlettel:"), // 146
        QStringLiteral("Értesítés"), // 147
        QStringLiteral("kibocsátásról (biz.szám:"), // 148
        QStringLiteral("Helytelen mennyiség megadás"), // 149
        QStringLiteral("Leltár korrekciós kiadás"), // 150
        QStringLiteral("Leltár korrekciós bevét"), // 151
        QStringLiteral("Bezár"), // 152
    };
}
} // namespace

// Assigns the whole list, so calling it again is harmless to the numbering and drops any
// translation made so far. To change languages while running, call this first and
// TranslateMessageList after it; otherwise entries absent from the new language file would keep
// the wording of the previous language instead of falling back to Hungarian.
void FillMessageList() { MessageList = hungarianMessages(); }

// Overwrites the texts in place and keeps their number and order, so callers use the same index in
// any language. It has no result to check: whether the setting is off or the list is empty, it
// simply returns with the texts as they were.
void TranslateMessageList()
{
    // The setting has to be loaded before this call, because it is looked at only here. While it
    // is off, the language file is not opened and the built-in texts stay in use.
    if (!Beall.ProgramSettings.vanformini)
        return;
    // DataDir must be set by now, since the path is put together at this moment. One object serves
    // all the lookups of the loop and goes away at the end of the function; nothing is written
    // through it.
    const TIniFile lang(DataDir + "/Lang/lang.ini");
    // The key is the plain index between "Str" and "a", without leading zeros: entry 5 is read
    // from Str5a and entry 152 from Str152a, both in section StrList. The present text is handed
    // over as the default, so a partly translated file leaves the other messages in Hungarian
    // instead of blank. The empty entries are looked up as well, so Str18a in the file would give
    // number 18 a text. The loop follows the list's size, so a message added at the end is
    // translatable without a change here.
    for (int n = 0; n < MessageList.size(); ++n)
        MessageList[n] = lang.ReadString("StrList", QString("Str%1a").arg(n), MessageList[n]);
}
