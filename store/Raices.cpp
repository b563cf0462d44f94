#include "store/Raices.h"

#include "platform/Colacion.h"

#include <algorithm>
#include <utility>

namespace {

bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}
bool EsCaracterDePalabra(char plegado) {
    return plegado == '(' || plegado == ')' || EsDigito(plegado) ||
           (plegado >= 'A' && plegado <= 'Z');
}

// Calls palabra(inicio, fin) for each root word of texto, a range of texto's own bytes: the
// folded text only decides where words start and end.
template <class Palabra> void RecorrerPalabras(std::string_view texto, Palabra&& palabra) {
    // One space more than the text ends its last word.
    const std::string plegado = NormalizarTexto(texto, false) + ' ';
    size_t inicio = 0;
    bool enPalabra = false, conLetra = false;
    for (size_t i = 0; i < plegado.size(); ++i) {
        const char c = plegado[i];
        if (EsCaracterDePalabra(c)) {
            if (!enPalabra) inicio = i;
            enPalabra = true;
            conLetra = conLetra || (c != '(' && c != ')' && !EsDigito(c));
            continue;
        }
        if (!enPalabra) continue;
        const bool ultima = i + 1 == plegado.size();
        const char siguiente = ultima ? ' ' : plegado[i + 1];
        const bool descartada = EsDigito(siguiente) || (siguiente >= 'a' && siguiente <= 'z');
        if (!descartada && conLetra) palabra(inicio, i);
        enPalabra = conLetra = false;
    }
}

} // namespace

void RecorrerRaices(const std::function<void(TEntrada*)>& hacer) {
    std::vector<TEntrada*> orden;
    orden.reserve(Entradas.size());
    for (const Grupo& g : IndiceLetras[2])
        orden.insert(orden.end(), g.begin(), g.end());
    // Entries lie in memory in another order: each is fetched some steps ahead, and then its
    // roots text, so that the walk does not wait on memory at every entry.
    constexpr size_t kAdelante = 16;
    for (size_t i = 0; i < orden.size(); ++i) {
        if (i + kAdelante < orden.size()) __builtin_prefetch(orden[i + kAdelante]);
        if (i + kAdelante / 2 < orden.size())
            __builtin_prefetch(orden[i + kAdelante / 2]->Raices.data());
        hacer(orden[i]);
    }
}

std::vector<std::string> PalabrasDeRaices(std::string_view texto) {
    std::vector<std::string> palabras;
    RecorrerPalabras(texto, [&](size_t inicio, size_t fin) {
        palabras.emplace_back(texto.substr(inicio, fin - inicio));
    });
    return palabras;
}

std::vector<TEntrada*> BuscarRelaciones(std::string_view raices) {
    auto menor = [](std::u16string_view a, std::u16string_view b) {
        return plataforma::CompararSinCaso(a, b) < 0;
    };
    std::vector<std::u16string> buscadas;
    for (const std::string& p : PalabrasDeRaices(raices))
        buscadas.push_back(plataforma::ParaColacion(p));
    std::vector<TEntrada*> encontradas;
    if (buscadas.empty()) return encontradas;
    std::sort(buscadas.begin(), buscadas.end(), menor);

    // An entry's root words, converted into one buffer reused from entry to entry, then
    // sorted; each wanted word is looked up among them by binary search.
    std::u16string texto;
    std::vector<std::pair<size_t, size_t>> rangos;
    std::vector<std::u16string_view> suyas;
    RecorrerRaices([&](TEntrada* e) {
        texto.clear();
        rangos.clear();
        RecorrerPalabras(e->Raices, [&](size_t inicio, size_t fin) {
            rangos.emplace_back(texto.size(), fin - inicio);
            plataforma::AgregarParaColacion(
                texto, std::string_view(e->Raices).substr(inicio, fin - inicio));
        });
        if (rangos.empty()) return;
        suyas.clear();
        for (const auto& [desde, largo] : rangos)
            suyas.push_back(std::u16string_view(texto).substr(desde, largo));
        std::sort(suyas.begin(), suyas.end(), menor);
        const bool comparte =
            std::any_of(buscadas.begin(), buscadas.end(), [&](const std::u16string& buscada) {
                return std::binary_search(suyas.begin(), suyas.end(), std::u16string_view(buscada),
                                          menor);
            });
        if (comparte) encontradas.push_back(e);
    });
    return encontradas;
}
