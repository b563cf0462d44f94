#include "store/Orden.h"
#include "store/Raices.h"
#include "tests/store/Ayudas.h"

namespace {

TEST(Raices, PalabrasDeRaices) {
    const struct {
        std::string texto;
        std::vector<std::string> palabras;
    } casos[] = {
        // "(" is ended by the folded "c" and followed by "f": dropped; ")" stays with ÑGOL.
        {"KAL-, GAL- (cf. \xD1GOL)", {"KAL", "GAL", "\xD1GOL)"}},
        {"NDER 2", {}}, // NDER is followed by a digit; "2" has no letter
        {"", {}},
        {"Quenya", {}},
        {"Il\xFAvatar", {}}, // Ilúvatar: the folded ú is a lower-case letter
        {"Ea", {"E"}},       // the last word ends at the appended space
        {"KAL KAL", {"KAL", "KAL"}},
        {"CAL", {"CAL"}}, // C folds to K to classify; the word keeps its C
        {"\xC1RA (2)", {"\xC1RA"}},
        {"KAL2 BEL1", {"KAL2", "BEL1"}},
        {"THOP + YIS1", {"THOP", "YIS1"}},
        {"AB-cd", {}},      // the c after the hyphen folds to k, a lower-case letter
        {"\xC7OL", {"OL"}}, // Ç is no letter A-Z
        {"kal", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PalabrasDeRaices(c.texto), c.palabras) << c.texto;
}

class Relaciones : public DiccionarioLimpio {
protected:
    void SetUp() override {
        Cargar({{"ala", "Q", "AL-", 0},
                {"calma", "Q", "KAL-, GAL-", 0},
                {"galad", "S", "GAL- (cf. KAL)", 0},
                {"kalta", "Q", "KAL KAL", 0},
                {"ngol", "S", "NGOL", 0},
                {"\xF1gol", "N", "\xD1GOL", 0},
                {"golo", "N", "(\xD1GOL)", 0},
                {"quenya", "Q", "quenya", 0},
                {"kal", "Q", "CAL", 0}});
        RehacerIndices();
    }
};

TEST_F(Relaciones, InTheRootsOrderEachOnce) {
    const struct {
        std::string raices;
        std::vector<std::string> palabras;
    } casos[] = {
        // galad shares GAL ("KAL)" is another word), kalta KAL twice; CAL is not KAL.
        {"KAL-, GAL-", {"galad", "kalta", "calma"}},
        {"\xD1GOL", {"\xF1gol"}}, // ÑGOL is neither NGOL nor (ÑGOL)
        {"NGOL", {"ngol"}},
        {"AL-", {"ala"}},
        {"quenya", {}},
        {"", {}},
    };
    for (const auto& c : casos) {
        std::vector<std::string> palabras;
        for (const TEntrada* e : BuscarRelaciones(c.raices))
            palabras.push_back(e->Palabra);
        EXPECT_EQ(palabras, c.palabras) << c.raices;
    }
}

} // namespace
