#include "settings/util_INI.h"

TConfiguracion Configuracion;

TConfiguracion ConfiguracionPorDefecto() {
    TConfiguracion c;
    c.TratarCasosEspeciales = true;
    c.MostrarErrorLang = true;
    c.VerHints = false;
    c.TiempoHint = 60;
    c.AlmacenarBusquedas = true;
    c.CantMaxBusquedas = 10;
    c.ColorElfico = 0;
    c.ColorIngles = 8421504;
    c.ColorInglesAntiguo = 32896;
    return c;
}
