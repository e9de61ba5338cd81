#include "cli/usage_text.h"

namespace cli {

std::string usageText() {
    return R"(uso: quonstrel-cli [--port DISPOSITIVO] [--timeout MS] [--reply-limit MS] ORDEN [OPCIONES]
  --port DISPOSITIVO
                   el dispositivo serie; por omisión, la clave "Probe"/"Device" de los ajustes
                   del programa de ventanas que está junto a este, si no el dispositivo de COM1
                   (/dev/ttyS0)
  --timeout MS     el silencio en la línea, antes de una respuesta o dentro de ella, que da la
                   espera por no contestada; por omisión 5000
  --reply-limit MS la espera entera de una respuesta, por ocupada que esté la línea; por
                   omisión 60000
  version          "W"; escribe la versión del firmware
  reset            "R"
  get-config       "C"; escribe una línea por canal: "Channel1 " y su línea de opciones
  set-config B1 B2 B3
                   envía las opciones de los tres canales, cada una un ConfigByte de 0 a 255
                   (los bits 2..0 no cuentan), como hace "Enviar Conf."; escribe el texto
                   "¡Enviado! ..."
  download [--report FICHERO] [--csv FICHERO] [--vcd FICHERO] [--png FICHERO] [--scale ÍNDICE]
           [--save FICHERO] [--trim-start MS] [--trim-end MS] [--adjust] [--stats]
           [--mark NOMBRE@TIEMPO_US]...
           [--expect REFERENCIA [--tolerance-us US] [--align MODO | --offset-us US]
           [--mark-failures]]
           [--repeat N [--interval MS] [--reset] [--keep-going]]
                   la descarga completa ("C", pausa, "X"); sin opciones de salida escribe el
                   informe de valores
    --report FICHERO
                   el informe de valores, línea a línea, en UTF-8
    --stats        escribe, de cada canal activo, sus flancos, pulsos y periodos completos, los
                   tiempos alto y bajo mínimo, medio y máximo, el periodo medio, la frecuencia y
                   el ciclo de trabajo, en UTF-8 (en la salida estándar, así que ninguna otra
                   salida puede ser "-")
    --png FICHERO  el diagrama de tiempos como lo dibuja "Redibujar" (de 32768 píxeles de
                   ancho como mucho; uno más ancho se escribe como sus primeras 1600 columnas)
    --scale ÍNDICE la escala t/Div. del diagrama, de 0 ("50 uS") a 16 ("5 S"); por omisión 9
                   ("35 mS")
    --csv FICHERO  una línea por cada fila presente de cada canal activo: canal, fila, las
                   cuatro cuentas, los tiempos de ambos flancos y el pulso en microsegundos
    --vcd FICHERO  un Value Change Dump (GTKWave, PulseView, sigrok): un hilo por canal
                   activo, "Canal1".."Canal3", cada flanco en su tiempo exacto
    --save FICHERO el fichero de captura (.qcap) que leen show y "Recuperar" de la ventana
    --mark NOMBRE@TIEMPO_US
                   una marca, que se puede repetir, en el tiempo dado en microsegundos con un
                   decimal como mucho, en pasos de 0.2 µs: va en el fichero de captura, como
                   comentario en el VCD, en "marks" del JSON y, tras el informe de valores, en
                   la lista "Marcas"; show añade las del fichero de captura que lee
    --trim-start MS, --trim-end MS, --adjust
                   recortan la captura antes de hacer ninguna salida, como "Editar Datos" (una
                   opción que falta cuenta como 0): en cada canal en modo de flanco de subida o
                   de bajada se quitan las filas anteriores a su primer flanco posterior a
                   --trim-start, y después toda fila posterior al final de la captura menos
                   --trim-end; --adjust adelanta luego todos los flancos en la menor cuenta de
                   desbordamientos de las primeras filas ("Ajustar a minimo Inicio"). MS: un
                   número entero de milisegundos de -2147483 a 2147483. Sin ellas no se recorta
                   nada
    --expect REFERENCIA
                   comprueba la captura descargada contra el fichero de captura REFERENCIA como
                   hace compare, con sus --tolerance-us, --align y --offset-us: escribe la
                   comparación en la salida estándar en lugar del informe de valores, y el
                   estado de salida es el de compare
    --mark-failures
                   (download --expect y compare) la primera diferencia en el tiempo va también,
                   como la marca "diferencia", en las salidas de la captura comparada
    --repeat N, --interval MS, --reset, --keep-going
                   N descargas (de 1 a 10000) con el puerto abierto, una por ronda: cada ronda
                   envía "R" si se da --reset (la sonda borra su tabla), espera MS
                   milisegundos (de 0, por omisión, a 86400000; la sonda registra mientras) y
                   descarga. Cada ronda escribe sus propias salidas, todas o ninguna, al
                   terminar; "{n}" en el nombre de un FICHERO es el número de la ronda, desde
                   1, y con N mayor que 1 todo FICHERO salvo "-" tiene que llevarlo (si no,
                   cada ronda escribiría sobre el fichero de la anterior: uso incorrecto). Lo
                   que una ronda escribe en la salida estándar va tras una línea "Ronda n".
                   Una ronda que falla se dice en la salida de errores ("ronda n: ...") y
                   termina la orden con su estado; con --keep-going las rondas siguen y el
                   estado es el peor de todas, el mayor (4, luego 3, 1 y 0). Con --expect
                   cada ronda se compara, una diferencia no detiene las rondas y el estado es
                   1 si alguna difiere. Con --expect o --stats se escribe al final "Rondas: N
                   pedidas, ..." (cuántas tienen captura, cuáles fallaron, cuántas no se
                   hicieron) y con --expect "Rondas sin diferencias: ... de N"; --stats da en
                   lugar de las estadísticas de cada ronda las de todas: por canal activo sus
                   rondas y flancos (ronda a ronda si cambian), y el periodo medio, los
                   tiempos alto y bajo medios, la frecuencia y el ciclo de trabajo de cada
                   ronda como mínimo, medio, máximo y desviación típica entre las rondas. En
                   un terminal, cada ronda escribe al empezar una línea en la salida de
                   errores
  show CAPTURA [las mismas opciones de salida y de recorte]
                   las mismas salidas a partir de un fichero de captura, sin sonda; ninguna
                   salida puede ser la captura que se lee, con ningún nombre
  compare REFERENCIA [CAPTURA] [--tolerance-us US]
          [--align best|none|first|channel N | --offset-us US]
          [--report FICHERO] [--csv FICHERO] [--vcd, --png, --scale, --save, --stats y las
          opciones de recorte de download]
                   compara CAPTURA (sin ella, una descarga de la sonda, como download) con el
                   fichero de captura REFERENCIA canal a canal, por lo que hizo la señal: sus
                   flancos de subida y de bajada emparejados por tiempo y en orden, así que un
                   flanco que falta o sobra cuenta una vez. Escribe lo comparado, el resumen
                   de cada canal (flancos comparados, diferencias, el mayor |Δ| y dónde, el Δ
                   medio), el resultado y las diferencias, como mucho las 50 primeras. Es
                   diferencia un flanco desplazado más que la tolerancia, uno de menos o de
                   más, un canal activo en una sola captura y un modo de flanco o una
                   inversión distintos. Los tiempos son exactos, en pasos de 0.2 µs
    --tolerance-us US
                   cuánto puede separarse una pareja de flancos sin ser diferencia, en
                   microsegundos con un decimal como mucho; por omisión 0
    --align best|none|first|channel N
                   cómo se ponen las dos capturas en un mismo eje: best (por omisión), el
                   desplazamiento que mejor las ajusta en conjunto, con todos los flancos de
                   todos los canales, al que no engañan la fluctuación de un flanco ni unos
                   pocos flancos movidos, de menos o de más; none, los tiempos como se
                   registraron; first, el primer flanco de un canal activo de cada una es su 0;
                   channel N, el primer flanco del canal N (1, 2 o 3)
    --offset-us US el desplazamiento dado a mano: tiempo de la actual = tiempo de la
                   referencia + US, en microsegundos con un decimal como mucho (a 0.2 µs)
    --report FICHERO
                   la comparación entera, con todas las diferencias, en UTF-8
    --csv FICHERO  una línea por diferencia: canal, flanco de la referencia y de la actual
                   (contados desde 1), sus tiempos y Δ en microsegundos, y qué difiere
                   (las demás salidas son las de download, de la captura comparada)
  ports            escribe los puertos serie de los que informa el sistema, uno por línea:
                   dispositivo, descripción, fabricante, ids USB de fabricante:producto y
                   número de serie, separados por tabuladores (nada, y una nota en la salida de
                   errores, si no hay ninguno)
  --json           detrás de version, get-config, download, show, compare o ports: escribe en
                   la salida estándar un documento JSON con los mismos datos en lugar del
                   texto: la versión, las opciones de cada canal, las filas de la captura, con
                   --stats las estadísticas, la comparación con todas sus diferencias, los
                   puertos y los ficheros escritos; los tiempos en microsegundos exactos. Su
                   forma, con "format": 1, está en docs/json.md de la guía del usuario.
                   Ninguna otra salida puede ser "-". Una orden que falla no escribe ningún
                   documento: su mensaje y su estado de salida son los de sin --json. Con
                   download --repeat, el documento lleva cada ronda (su estado, su mensaje y
                   su captura) y cómo varían las rondas; con --keep-going se escribe cuando
                   terminan todas, aunque alguna falle
  FICHERO "-" es la salida estándar, para una salida como mucho. Cada salida se hace antes de
  escribir ninguna, y la traza de la línea se escribe antes que ellas, así que una orden que
  falla no escribe ninguna.

estado de salida: 0 hecho; 1 la sonda no contestó; 2 uso incorrecto (también una entrada de
             recorte que no es un número entero de -2147483 a 2147483, o una salida que es
             otra salida o un fichero que se lee); 3 una respuesta o un fichero de captura mal
             formados (también una respuesta que no termina y pasa de 65536 caracteres), o una
             captura que --adjust sacaría de 32 bits; 4 un puerto o un fichero que no se puede
             abrir, leer o escribir (un puerto en uso por otro programa, que se nombra; un
             puerto para el que el usuario no tiene permiso, con el grupo al que unirse)
  compare y download --expect, como cmp: 0 ninguna diferencia; 1 alguna diferencia (las
             salidas se escriben igual); 2, 3 y 4 como arriba, y 4 también si la sonda no
             contesta, así que 1 solo quiere decir que difieren
  download --repeat: el estado de la ronda que falla, o con --keep-going el mayor de los de
             todas las rondas; 1 si alguna difiere de --expect. Las rondas ya terminadas dejan
             escritas sus salidas; si la traza no se puede escribir, 4
)";
}

} // namespace cli
