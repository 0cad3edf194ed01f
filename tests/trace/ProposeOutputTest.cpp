// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// carrefour-trace --propose run as a process and read whole: the text table and the
// JSON object of the proposal, alone and against a plan to compare, and the refusal,
// for demands chosen at the model's edges (no traffic, no capacity, X = 1, X well
// over 1, ties). Every demand but the default one gives its saturation flows and
// lost time, so that the figures stay those of the demand file.
#include "TestNames.h"
#include "TraceProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace carrefour::test {
namespace {

// One row of the suite: a command line, the demand file it may need, and the three results the
// process must give back. The fields stand in the order in which the rows' braces fill them, and
// neighbours share a type (`output` and `errors` are both `const char*`), so swapping two of them
// would compile and only change what is compared. The pointers refer to string literals, which
// live as long as the program, so copies of a row, such as those GoogleTest keeps, stay valid
// without owning any text.
struct Output {
    // Label of the row, not read by the test body: it serves to tell the instances apart, the
    // suite being instantiated with `byName` as its name generator. GoogleTest accepts only ASCII
    // letters, digits and underscores in such a suffix and wants each one distinct within the
    // suite, so a new row needs a label of its own, without spaces, accents or hyphens. The rows'
    // habit is one stem for a case, then `Text` or `Json` for the form asked of the program, as in
    // `noTrafficText` and `noTrafficJson`.
    const char* name;
    // The words passed to the program, one element each, without the program's own name. The
    // placeholder must be an element by itself, since the test compares whole elements. A plan is
    // written green A|yellow|green B|green G, and the yellow comes three times in a cycle:
    // `25|6|20|10` lasts 25 + 20 + 10 + 3 × 6 = 73 s and `6|2|6|6` lasts 18 + 3 × 2 = 24 s. This
    // is the quickest check on a cycle expected in a row. `--jsonl` asks for the JSON object
    // instead of the table.
    std::vector<std::string> arguments; // "DEMAND" stands for a file holding `demand`
    // Text of the demand file, one `key = value` a line, used only if `arguments` holds the
    // placeholder; the four default rows leave it empty and no file is written for them. A key
    // left out takes the model's own value: without `a_nord` the north approach shows 510 + 90 =
    // 600 vehicles an hour, of which 90 / 600 = 15 % turn left. With `a_nord = 605` the same share
    // gives 90.75 to the left and 514.25 to the other lane. A row whose figures depend on such a
    // key moves if the model's value for it does.
    const char* demand;
    // Exit status expected of the process: 0 when a plan is proposed, 1 when none is. The refusal
    // rests on the degree of saturation X reaching 1 in the best plan the limits allow, not on Y
    // alone: `atCapacity` has Y = 400 / 1,600 = 0.25 and still ends with 1, because no plan of 24
    // s gives road A's lane more than its flow. A plan given with `--plan` may be saturated, or
    // even have no capacity, without changing the status, as in `defaultDemandAgainstAPlanText`,
    // where X = 1.12 and the status is 0.
    int status;
    const char* output; // the whole standard output
    const char* errors; // the whole standard error
};

// The cases, each run once.
std::vector<Output> outputs() {
    // To check a row by hand, take `19|3|23|6`, of 57 s. With `perte = 10` a green counts for one
    // second less than its length, so road A's lane has X = 510 / (1,800 × 22 / 57) = 0.734 and
    // its left turn 90 / (1,800 × 5 / 57) = 0.57. Y adds the larger flow ratio of each green,
    // 0.2833 + 0.2308 + 0.05 = 0.5641, and Webster's cycle is 23 / (1 − 0.5641) = 52.8 s. The mean
    // delay weighs each group by its flow: (1,020 × 22.04 + 600 × 28.97 + 180 × 39.8) / 1,800 =
    // 26.13 s.
    return {// The default demand with the default saturation flows: these figures move with the
            // flows the model takes for the demand file's absent keys.
            Output{
                "defaultDemandText",
                {"--propose"},
                "",
                0,
                "Plan proposé\u00a0: «\u00a015|3|19|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 49\u00a0s, retard moyen attendu 29,6\u00a0s, niveau C\n"
                "Départ de Webster\u00a0: Y = 0,611, L = 11,4\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 56,9\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau        File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,294  0,79  24,1\u00a0s  C       13\u00a0véh., 98/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,294  0,79  24,1\u00a0s  C       13\u00a0véh., 98/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h   0,24  0,83  38,3\u00a0s  D       10\u00a0véh., 75/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h   0,24  0,83  38,3\u00a0s  D       10\u00a0véh., 75/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h  0,054  0,51  31,4\u00a0s  C        4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h  0,054  0,51  31,4\u00a0s  C        4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             29,6\u00a0s  C\n"
                "\n"
                "Le modèle est le moins sûr de «\u00a0B est, voie unique\u00a0»\u00a0: son degré de saturation 0,83 passerait à 0,99 si son débit de saturation était surestimé de 20\u00a0%, l’erreur possible du modèle quand la file d’en face, avec ses tourne-à-gauche, occupe l’essentiel du vert\u00a0; scripts/sumo.sh --refine cherche dans SUMO un meilleur plan voisin.\n",
                ""},
            Output{
                "defaultDemandJson",
                {"--propose", "--jsonl"},
                "",
                0,
                R"({"plan":"15|3|19|6","cycle":49,"webster_cycle":56.87,"webster_plan":[20.32,3,22.7,4.852],"critical_sum":0.6114,"lost_time":11.4,"mean_delay":29.59,"los":"C")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":510,"flow_ratio":0.2944,"saturation":0.7927,"delay":24.13,"los":"C","queue95":12.93,"queue95_m":97.01})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":510,"flow_ratio":0.2944,"saturation":0.7927,"delay":24.13,"los":"C","queue95":12.93,"queue95_m":97.01})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2396,"saturation":0.8266,"delay":38.33,"los":"D","queue95":9.325,"queue95_m":69.94})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2396,"saturation":0.8266,"delay":38.33,"los":"D","queue95":9.325,"queue95_m":69.94})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90,"flow_ratio":0.05448,"saturation":0.5134,"delay":31.4,"los":"C","queue95":3.329,"queue95_m":24.96})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":90,"flow_ratio":0.05448,"saturation":0.5134,"delay":31.4,"los":"C","queue95":3.329,"queue95_m":24.96}])"
                R"(,"uncertain":{"group":"B est, voie unique","saturation":0.8266,"error":0.2,"opposed_queue":true}})"
                "\n",
                ""},
            Output{
                "defaultDemandAgainstAPlanText",
                {"--propose", "--plan", "25|6|20|10"},
                "",
                0,
                "Plan proposé\u00a0: «\u00a015|3|19|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 49\u00a0s, retard moyen attendu 29,6\u00a0s, niveau C\n"
                "Départ de Webster\u00a0: Y = 0,611, L = 11,4\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 56,9\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau        File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,294  0,79  24,1\u00a0s  C       13\u00a0véh., 98/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,294  0,79  24,1\u00a0s  C       13\u00a0véh., 98/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h   0,24  0,83  38,3\u00a0s  D       10\u00a0véh., 75/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h   0,24  0,83  38,3\u00a0s  D       10\u00a0véh., 75/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h  0,054  0,51  31,4\u00a0s  C        4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h  0,054  0,51  31,4\u00a0s  C        4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             29,6\u00a0s  C\n"
                "\n"
                "Le modèle est le moins sûr de «\u00a0B est, voie unique\u00a0»\u00a0: son degré de saturation 0,83 passerait à 0,99 si son débit de saturation était surestimé de 20\u00a0%, l’erreur possible du modèle quand la file d’en face, avec ses tourne-à-gauche, occupe l’essentiel du vert\u00a0; scripts/sumo.sh --refine cherche dans SUMO un meilleur plan voisin.\n"
                "\n"
                "Plan «\u00a025|6|20|10\u00a0», cycle de 73\u00a0s\u00a0:\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X   Retard  Niveau                           File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,294  1,12  274,2\u00a0s  F       54\u00a0véh., 405/400\u00a0m, plus que le bras\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,294  1,12  274,2\u00a0s  F       54\u00a0véh., 405/400\u00a0m, plus que le bras\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,268  0,81   41,6\u00a0s  D                          13\u00a0véh., 98/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,268  0,81   41,6\u00a0s  D                          13\u00a0véh., 98/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h  0,054  0,43     36\u00a0s  D                           5\u00a0véh., 38/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h  0,054  0,43     36\u00a0s  D                           5\u00a0véh., 38/400\u00a0m\n"
                "  Ensemble                                                             172,8\u00a0s  F\n"
                "\n"
                "Gain\u00a0: 143,2\u00a0s par véhicule de moins, de 172,8\u00a0s (F) avec «\u00a025|6|20|10\u00a0» à 29,6\u00a0s (C) avec «\u00a015|3|19|6\u00a0».\n",
                ""},
            Output{
                "defaultDemandAgainstAPlanJson",
                {"--propose", "--plan", "25|6|20|10", "--jsonl"},
                "",
                0,
                R"({"plan":"15|3|19|6","cycle":49,"webster_cycle":56.87,"webster_plan":[20.32,3,22.7,4.852],"critical_sum":0.6114,"lost_time":11.4,"mean_delay":29.59,"los":"C")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":510,"flow_ratio":0.2944,"saturation":0.7927,"delay":24.13,"los":"C","queue95":12.93,"queue95_m":97.01})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":510,"flow_ratio":0.2944,"saturation":0.7927,"delay":24.13,"los":"C","queue95":12.93,"queue95_m":97.01})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2396,"saturation":0.8266,"delay":38.33,"los":"D","queue95":9.325,"queue95_m":69.94})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2396,"saturation":0.8266,"delay":38.33,"los":"D","queue95":9.325,"queue95_m":69.94})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90,"flow_ratio":0.05448,"saturation":0.5134,"delay":31.4,"los":"C","queue95":3.329,"queue95_m":24.96})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":90,"flow_ratio":0.05448,"saturation":0.5134,"delay":31.4,"los":"C","queue95":3.329,"queue95_m":24.96}])"
                R"(,"uncertain":{"group":"B est, voie unique","saturation":0.8266,"error":0.2,"opposed_queue":true})"
                R"(,"given":{"plan":"25|6|20|10","cycle":73,"mean_delay":172.8,"los":"F")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":510,"flow_ratio":0.2944,"saturation":1.119,"delay":274.2,"los":"F","queue95":53.32,"queue95_m":399.9})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":510,"flow_ratio":0.2944,"saturation":1.119,"delay":274.2,"los":"F","queue95":53.32,"queue95_m":399.9})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2678,"saturation":0.8078,"delay":41.57,"los":"D","queue95":12.03,"queue95_m":90.22})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2678,"saturation":0.8078,"delay":41.57,"los":"D","queue95":12.03,"queue95_m":90.22})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90,"flow_ratio":0.05448,"saturation":0.4323,"delay":36.03,"los":"D","queue95":4.225,"queue95_m":31.69})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":90,"flow_ratio":0.05448,"saturation":0.4323,"delay":36.03,"los":"D","queue95":4.225,"queue95_m":31.69}]},"gain":143.2})"
                "\n",
                ""},
            // No traffic: every plan loses nothing, so every plan ties and the first
            // tried, the shortest cycle with every green at its minimum, is kept. Y =
            // 0 and Webster's cycle is 1.5 × 12 + 5 = 23 s; a lane group without
            // traffic shows the uniform delay a lone vehicle would meet, 0.5 × 27 ×
            // (22/27)² = 8.96 s, but weighs nothing in the mean, which is 0 s.
            Output{
                "noTrafficText",
                {"--propose", "--demand", "DEMAND"},
                "a_nord = 0\na_sud = 0\nb_est = 0\nb_ouest = 0\nsature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                "Plan proposé\u00a0: «\u00a06|3|6|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 27\u00a0s, retard moyen attendu 0\u00a0s, niveau A\n"
                "Départ de Webster\u00a0: Y = 0, L = 12\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 23\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert           Débit  y  X  Retard  Niveau      File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  0\u00a0véh/h  0  0     9\u00a0s  A       0\u00a0véh., 0/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  0\u00a0véh/h  0  0     9\u00a0s  A       0\u00a0véh., 0/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  0\u00a0véh/h  0  0     9\u00a0s  A       0\u00a0véh., 0/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  0\u00a0véh/h  0  0     9\u00a0s  A       0\u00a0véh., 0/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G  0\u00a0véh/h  0  0     9\u00a0s  A       0\u00a0véh., 0/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G  0\u00a0véh/h  0  0     9\u00a0s  A       0\u00a0véh., 0/400\u00a0m\n"
                "  Ensemble                                                       0\u00a0s  A\n",
                ""},
            Output{
                "noTrafficJson",
                {"--propose", "--demand", "DEMAND", "--jsonl"},
                "a_nord = 0\na_sud = 0\nb_est = 0\nb_ouest = 0\nsature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                R"({"plan":"6|3|6|6","cycle":27,"webster_cycle":23,"webster_plan":[4.667,3,4.667,4.667],"critical_sum":0,"lost_time":12,"mean_delay":0,"los":"A")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":0,"flow_ratio":0,"saturation":0,"delay":8.963,"los":"A","queue95":0,"queue95_m":0})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":0,"flow_ratio":0,"saturation":0,"delay":8.963,"los":"A","queue95":0,"queue95_m":0})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":0,"flow_ratio":0,"saturation":0,"delay":8.963,"los":"A","queue95":0,"queue95_m":0})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":0,"flow_ratio":0,"saturation":0,"delay":8.963,"los":"A","queue95":0,"queue95_m":0})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":0,"flow_ratio":0,"saturation":0,"delay":8.963,"los":"A","queue95":0,"queue95_m":0})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":0,"flow_ratio":0,"saturation":0,"delay":8.963,"los":"A","queue95":0,"queue95_m":0}]})"
                "\n",
                ""},
            // A plan to compare without « Vert voie G »: road A's left turns have no
            // capacity, so their X, delay and queue are infinite (null in JSON), not
            // NaN nor « 0 s A », and so are the plan's mean delay and the gain.
            Output{
                "planWithoutLeftGreenText",
                {"--propose", "--demand", "DEMAND", "--plan", "25|3|20|0"},
                "sature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                "Plan proposé\u00a0: «\u00a019|3|23|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 57\u00a0s, retard moyen attendu 26,1\u00a0s, niveau C\n"
                "Départ de Webster\u00a0: Y = 0,564, L = 12\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 52,8\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau         File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             26,1\u00a0s  C\n"
                "\n"
                "Plan «\u00a025|3|20|0\u00a0», cycle de 54\u00a0s\u00a0:\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau                        File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,283  0,81  27,2\u00a0s  C                      15\u00a0véh., 112/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,283  0,81  27,2\u00a0s  C                      15\u00a0véh., 112/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231  0,52  14,2\u00a0s  B                        8\u00a0véh., 60/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231  0,52  14,2\u00a0s  B                        8\u00a0véh., 60/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h   0,05     ∞     ∞\u00a0s  F       ∞\u00a0véh., ∞/400\u00a0m, plus que le bras\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h   0,05     ∞     ∞\u00a0s  F       ∞\u00a0véh., ∞/400\u00a0m, plus que le bras\n"
                "  Ensemble                                                                ∞\u00a0s  F\n"
                "\n"
                "Gain\u00a0: ∞\u00a0s par véhicule de moins, de ∞\u00a0s (F) avec «\u00a025|3|20|0\u00a0» à 26,1\u00a0s (C) avec «\u00a019|3|23|6\u00a0».\n",
                ""},
            Output{
                "planWithoutLeftGreenJson",
                {"--propose", "--demand", "DEMAND", "--plan", "25|3|20|0", "--jsonl"},
                "sature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                R"({"plan":"19|3|23|6","cycle":57,"webster_cycle":52.76,"webster_plan":[17.68,3,21.48,4.613],"critical_sum":0.5641,"lost_time":12,"mean_delay":26.13,"los":"C")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.7341,"delay":22.04,"los":"C","queue95":13.5,"queue95_m":101.3})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.7341,"delay":22.04,"los":"C","queue95":13.5,"queue95_m":101.3})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7308,"delay":28.97,"los":"C","queue95":9.232,"queue95_m":69.24})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7308,"delay":28.97,"los":"C","queue95":9.232,"queue95_m":69.24})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.57,"delay":39.8,"los":"D","queue95":3.792,"queue95_m":28.44})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.57,"delay":39.8,"los":"D","queue95":3.792,"queue95_m":28.44}])"
                R"(,"given":{"plan":"25|3|20|0","cycle":54,"mean_delay":null,"los":"F")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.8053,"delay":27.21,"los":"C","queue95":14.23,"queue95_m":106.7})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.8053,"delay":27.21,"los":"C","queue95":14.23,"queue95_m":106.7})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.5192,"delay":14.18,"los":"B","queue95":7.057,"queue95_m":52.92})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.5192,"delay":14.18,"los":"B","queue95":7.057,"queue95_m":52.92})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":null,"delay":null,"los":"F","queue95":null,"queue95_m":null})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":null,"delay":null,"los":"F","queue95":null,"queue95_m":null}]},"gain":null})"
                "\n",
                ""},
            // 2,110 vehicles an hour from the north: road A's lane carries 1,793.5 of
            // 1,800, and Y = 0.996 + 300 / 1,300 + 316.5 / 1,800 = 1.40. The least
            // saturated plan, 18|3|74|14, gives that lane 1,800 × 73 / 115 = 1,142.6
            // an hour, X = 1.57: refused, and nothing on standard output, JSON or not.
            Output{
                "oversaturated", {"--propose", "--demand", "DEMAND"}, "a_nord = 2110\nsature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n", 1, "", "carrefour-trace\u00a0: aucun plan proposé\u00a0: la somme des rapports de débit critiques Y vaut 1,4, au moins 1\u00a0; même au mieux, avec «\u00a018|3|74|14\u00a0» (cycle de 115\u00a0s, au plus 120\u00a0s), «\u00a0A nord, tout droit et à droite\u00a0» reçoit 1\u202f794\u00a0véh/h pour une capacité de 1\u202f143\u00a0véh/h, 651\u00a0véh/h de trop (degré de saturation 1,57)\n"},
            Output{
                "oversaturatedJson",
                {"--propose", "--demand", "DEMAND", "--jsonl"},
                "a_nord = 2110\nsature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                1,
                "",
                "carrefour-trace\u00a0: aucun plan proposé\u00a0: la somme des rapports de débit critiques Y vaut 1,4, au moins 1\u00a0; même au mieux, avec «\u00a018|3|74|14\u00a0» (cycle de 115\u00a0s, au plus 120\u00a0s), «\u00a0A nord, tout droit et à droite\u00a0» reçoit 1\u202f794\u00a0véh/h pour une capacité de 1\u202f143\u00a0véh/h, 651\u00a0véh/h de trop (degré de saturation 1,57)\n"},
            // One plan fits in 24 s with yellows of 2 s: 6|2|6|6. With no lost time
            // road A's lane gets 1,600 × 6 / 24 = 400 vehicles an hour, exactly its
            // flow: X = 1 is refused, since a queue at capacity never clears.
            Output{
                "atCapacity",
                {"--propose", "--demand", "DEMAND", "--jaune", "2", "--cycle-max", "24"},
                "a_nord = 400\na_sud = 0\nb_est = 0\nb_ouest = 0\ngauche = 0\ndroite = 0\nsature_a = 1600\nsature_b = 1600\nsature_g = 1600\nperte = 0\n",
                1,
                "",
                "carrefour-trace\u00a0: aucun plan proposé\u00a0: même au mieux, avec «\u00a06|2|6|6\u00a0» (cycle de 24\u00a0s, au plus 24\u00a0s), «\u00a0A nord, tout droit et à droite\u00a0» reçoit 400\u00a0véh/h pour une capacité de 400\u00a0véh/h, 0\u00a0véh/h de trop (degré de saturation 1)\n"},
            // A second more allows 6|2|7|6: 1,600 × 7 / 25 = 448 an hour, X = 0.89.
            Output{
                "aSecondUnderCapacityText",
                {"--propose", "--demand", "DEMAND", "--jaune", "2", "--cycle-max", "25"},
                "a_nord = 400\na_sud = 0\nb_est = 0\nb_ouest = 0\ngauche = 0\ndroite = 0\nsature_a = 1600\nsature_b = 1600\nsature_g = 1600\nperte = 0\n",
                0,
                "Plan proposé\u00a0: «\u00a06|2|7|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 25\u00a0s, retard moyen attendu 37,7\u00a0s, niveau D\n"
                "Départ de Webster\u00a0: Y = 0,25, L = 6\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 18,7\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert             Débit     y     X  Retard  Niveau       File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  400\u00a0véh/h  0,25  0,89  37,7\u00a0s  D       9\u00a0véh., 68/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B    0\u00a0véh/h     0     0   6,5\u00a0s  A        0\u00a0véh., 0/400\u00a0m\n"
                "  B est, voie unique              Vert voie A    0\u00a0véh/h     0     0   7,2\u00a0s  A        0\u00a0véh., 0/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A    0\u00a0véh/h     0     0   7,2\u00a0s  A        0\u00a0véh., 0/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G    0\u00a0véh/h     0     0   7,2\u00a0s  A        0\u00a0véh., 0/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G    0\u00a0véh/h     0     0   7,2\u00a0s  A        0\u00a0véh., 0/400\u00a0m\n"
                "  Ensemble                                                            37,7\u00a0s  D\n",
                ""},
            Output{
                "aSecondUnderCapacityJson",
                {"--propose", "--demand", "DEMAND", "--jaune", "2", "--cycle-max", "25", "--jsonl"},
                "a_nord = 400\na_sud = 0\nb_est = 0\nb_ouest = 0\ngauche = 0\ndroite = 0\nsature_a = 1600\nsature_b = 1600\nsature_g = 1600\nperte = 0\n",
                0,
                R"({"plan":"6|2|7|6","cycle":25,"webster_cycle":18.67,"webster_plan":[0,2,12.67,0],"critical_sum":0.25,"lost_time":6,"mean_delay":37.73,"los":"D")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":400,"flow_ratio":0.25,"saturation":0.8929,"delay":37.73,"los":"D","queue95":8.275,"queue95_m":62.07})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":0,"flow_ratio":0,"saturation":0,"delay":6.48,"los":"A","queue95":0,"queue95_m":0})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":0,"flow_ratio":0,"saturation":0,"delay":7.22,"los":"A","queue95":0,"queue95_m":0})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":0,"flow_ratio":0,"saturation":0,"delay":7.22,"los":"A","queue95":0,"queue95_m":0})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":0,"flow_ratio":0,"saturation":0,"delay":7.22,"los":"A","queue95":0,"queue95_m":0})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":0,"flow_ratio":0,"saturation":0,"delay":7.22,"los":"A","queue95":0,"queue95_m":0}]})"
                "\n",
                ""},
            // Road B alone: « Vert voie B » and « Vert voie G » serve nobody and take
            // their minimum, road B takes all the rest of the longest cycle.
            Output{
                "roadBAloneTiesText",
                {"--propose", "--demand", "DEMAND"},
                "a_nord = 0\na_sud = 0\nsature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                "Plan proposé\u00a0: «\u00a099|3|6|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 120\u00a0s, retard moyen attendu 3,3\u00a0s, niveau A\n"
                "Départ de Webster\u00a0: Y = 0,231, L = 12\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 29,9\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau       File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B    0\u00a0véh/h      0     0  55,1\u00a0s  E        0\u00a0véh., 0/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B    0\u00a0véh/h      0     0  55,1\u00a0s  E        0\u00a0véh., 0/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231  0,28   3,3\u00a0s  A       6\u00a0véh., 45/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231  0,28   3,3\u00a0s  A       6\u00a0véh., 45/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G    0\u00a0véh/h      0     0  55,1\u00a0s  E        0\u00a0véh., 0/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G    0\u00a0véh/h      0     0  55,1\u00a0s  E        0\u00a0véh., 0/400\u00a0m\n"
                "  Ensemble                                                              3,3\u00a0s  A\n",
                ""},
            Output{
                "roadBAloneTiesJson",
                {"--propose", "--demand", "DEMAND", "--jsonl"},
                "a_nord = 0\na_sud = 0\nsature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                R"({"plan":"99|3|6|6","cycle":120,"webster_cycle":29.9,"webster_plan":[18.9,3,1,1],"critical_sum":0.2308,"lost_time":12,"mean_delay":3.289,"los":"A")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":0,"flow_ratio":0,"saturation":0,"delay":55.1,"los":"E","queue95":0,"queue95_m":0})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":0,"flow_ratio":0,"saturation":0,"delay":55.1,"los":"E","queue95":0,"queue95_m":0})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.2826,"delay":3.289,"los":"A","queue95":5.785,"queue95_m":43.38})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.2826,"delay":3.289,"los":"A","queue95":5.785,"queue95_m":43.38})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":0,"flow_ratio":0,"saturation":0,"delay":55.1,"los":"E","queue95":0,"queue95_m":0})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":0,"flow_ratio":0,"saturation":0,"delay":55.1,"los":"E","queue95":0,"queue95_m":0}]})"
                "\n",
                ""},
            // Against itself the proposal gains nothing: 0 s « de moins ».
            Output{
                "planThatIsTheProposal",
                {"--propose", "--demand", "DEMAND", "--plan", "19|3|23|6"},
                "sature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                "Plan proposé\u00a0: «\u00a019|3|23|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 57\u00a0s, retard moyen attendu 26,1\u00a0s, niveau C\n"
                "Départ de Webster\u00a0: Y = 0,564, L = 12\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 52,8\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau         File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             26,1\u00a0s  C\n"
                "\n"
                "Plan «\u00a019|3|23|6\u00a0», cycle de 57\u00a0s\u00a0:\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau         File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             26,1\u00a0s  C\n"
                "\n"
                "Gain\u00a0: 0\u00a0s par véhicule de moins, de 26,1\u00a0s (C) avec «\u00a019|3|23|6\u00a0» à 26,1\u00a0s (C) avec «\u00a019|3|23|6\u00a0».\n",
                ""},
            // Within 45 s the proposal loses 4.4 s a vehicle more than the plan of 57 s
            // given to compare: the gain is « de plus », negative in JSON.
            Output{
                "planBeyondTheLimitsText",
                {"--propose", "--demand", "DEMAND", "--cycle-max", "45", "--plan", "19|3|23|6"},
                "sature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                "Plan proposé\u00a0: «\u00a014|3|16|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 45\u00a0s, retard moyen attendu 30,6\u00a0s, niveau C\n"
                "Départ de Webster\u00a0: Y = 0,564, L = 12\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 52,8\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau         File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,283  0,85    30\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,283  0,85    30\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231   0,8  32,9\u00a0s  C         9\u00a0véh., 68/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231   0,8  32,9\u00a0s  C         9\u00a0véh., 68/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h   0,05  0,45    26\u00a0s  C         4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h   0,05  0,45    26\u00a0s  C         4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             30,6\u00a0s  C\n"
                "\n"
                "Plan «\u00a019|3|23|6\u00a0», cycle de 57\u00a0s\u00a0:\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau         File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             26,1\u00a0s  C\n"
                "\n"
                "Gain\u00a0: 4,4\u00a0s par véhicule de plus, de 26,1\u00a0s (C) avec «\u00a019|3|23|6\u00a0» à 30,6\u00a0s (C) avec «\u00a014|3|16|6\u00a0».\n",
                ""},
            Output{
                "planBeyondTheLimitsJson",
                {"--propose", "--demand", "DEMAND", "--cycle-max", "45", "--plan", "19|3|23|6",
                 "--jsonl"},
                "sature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                R"({"plan":"14|3|16|6","cycle":45,"webster_cycle":52.76,"webster_plan":[17.68,3,21.48,4.613],"critical_sum":0.5641,"lost_time":12,"mean_delay":30.57,"los":"C")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.85,"delay":30,"los":"C","queue95":13.38,"queue95_m":100.3})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.85,"delay":30,"los":"C","queue95":13.38,"queue95_m":100.3})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7988,"delay":32.91,"los":"C","queue95":8.438,"queue95_m":63.28})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7988,"delay":32.91,"los":"C","queue95":8.438,"queue95_m":63.28})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.45,"delay":26.02,"los":"C","queue95":3.069,"queue95_m":23.02})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.45,"delay":26.02,"los":"C","queue95":3.069,"queue95_m":23.02}])"
                R"(,"given":{"plan":"19|3|23|6","cycle":57,"mean_delay":26.13,"los":"C")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.7341,"delay":22.04,"los":"C","queue95":13.5,"queue95_m":101.3})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.7341,"delay":22.04,"los":"C","queue95":13.5,"queue95_m":101.3})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7308,"delay":28.97,"los":"C","queue95":9.232,"queue95_m":69.24})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7308,"delay":28.97,"los":"C","queue95":9.232,"queue95_m":69.24})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.57,"delay":39.8,"los":"D","queue95":3.792,"queue95_m":28.44})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.57,"delay":39.8,"los":"D","queue95":3.792,"queue95_m":28.44}]},"gain":-4.448})"
                "\n",
                ""},
            // Uneven approaches split into flows with fractions: 605 × 0.15 = 90.75 turn
            // left, printed as whole vehicles in the table and as they are in JSON.
            Output{
                "unevenFlowsText",
                {"--propose", "--demand", "DEMAND"},
                "a_nord = 605\na_sud = 595\nsature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                "Plan proposé\u00a0: «\u00a019|3|23|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 57\u00a0s, retard moyen attendu 26,1\u00a0s, niveau C\n"
                "Départ de Webster\u00a0: Y = 0,567, L = 12\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 53,1\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau         File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  514\u00a0véh/h  0,286  0,74  22,3\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  506\u00a0véh/h  0,281  0,73  21,8\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   91\u00a0véh/h   0,05  0,57  40,1\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   89\u00a0véh/h   0,05  0,57  39,5\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             26,1\u00a0s  C\n",
                ""},
            Output{
                "unevenFlowsJson",
                {"--propose", "--demand", "DEMAND", "--jsonl"},
                "a_nord = 605\na_sud = 595\nsature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                R"({"plan":"19|3|23|6","cycle":57,"webster_cycle":53.1,"webster_plan":[17.73,3,21.72,4.656],"critical_sum":0.5669,"lost_time":12,"mean_delay":26.13,"los":"C")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":514.2,"flow_ratio":0.2857,"saturation":0.7402,"delay":22.31,"los":"C","queue95":13.67,"queue95_m":102.6})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":505.8,"flow_ratio":0.281,"saturation":0.728,"delay":21.78,"los":"C","queue95":13.33,"queue95_m":100})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7308,"delay":28.97,"los":"C","queue95":9.232,"queue95_m":69.24})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7308,"delay":28.97,"los":"C","queue95":9.232,"queue95_m":69.24})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90.75,"flow_ratio":0.05042,"saturation":0.5747,"delay":40.09,"los":"D","queue95":3.821,"queue95_m":28.66})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":89.25,"flow_ratio":0.04958,"saturation":0.5653,"delay":39.51,"los":"D","queue95":3.763,"queue95_m":28.23}]})"
                "\n",
                ""},
            // A plan to compare may hold fractions of a second: its cycle, 60.25 s, is
            // printed to a tenth.
            Output{
                "fractionalPlanText",
                {"--propose", "--demand", "DEMAND", "--plan", "25.25|3|20|6"},
                "sature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                "Plan proposé\u00a0: «\u00a019|3|23|6\u00a0» (Vert voie A|Jaune|Vert voie B|Vert voie G), cycle de 57\u00a0s, retard moyen attendu 26,1\u00a0s, niveau C\n"
                "Départ de Webster\u00a0: Y = 0,564, L = 12\u00a0s, cycle optimal (1,5\u00a0L + 5) / (1 − Y) = 52,8\u00a0s\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau         File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,283  0,73    22\u00a0s  C       14\u00a0véh., 105/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231  0,73    29\u00a0s  C        10\u00a0véh., 75/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h   0,05  0,57  39,8\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             26,1\u00a0s  C\n"
                "\n"
                "Plan «\u00a025.25|3|20|6\u00a0», cycle de 60,2\u00a0s\u00a0:\n"
                "\n"
                "  Groupe de voies                 Vert             Débit      y     X  Retard  Niveau         File à 95\u00a0%\n"
                "  A nord, tout droit et à droite  Vert voie B  510\u00a0véh/h  0,283   0,9  44,4\u00a0s  D       19\u00a0véh., 142/400\u00a0m\n"
                "  A sud, tout droit et à droite   Vert voie B  510\u00a0véh/h  0,283   0,9  44,4\u00a0s  D       19\u00a0véh., 142/400\u00a0m\n"
                "  B est, voie unique              Vert voie A  300\u00a0véh/h  0,231  0,57  18,6\u00a0s  B         9\u00a0véh., 68/400\u00a0m\n"
                "  B ouest, voie unique            Vert voie A  300\u00a0véh/h  0,231  0,57  18,6\u00a0s  B         9\u00a0véh., 68/400\u00a0m\n"
                "  A nord, à gauche                Vert voie G   90\u00a0véh/h   0,05   0,6  44,5\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  A sud, à gauche                 Vert voie G   90\u00a0véh/h   0,05   0,6  44,5\u00a0s  D         4\u00a0véh., 30/400\u00a0m\n"
                "  Ensemble                                                             35,8\u00a0s  D\n"
                "\n"
                "Gain\u00a0: 9,7\u00a0s par véhicule de moins, de 35,8\u00a0s (D) avec «\u00a025.25|3|20|6\u00a0» à 26,1\u00a0s (C) avec «\u00a019|3|23|6\u00a0».\n",
                ""},
            Output{
                "fractionalPlanJson",
                {"--propose", "--demand", "DEMAND", "--plan", "25.25|3|20|6", "--jsonl"},
                "sature_a = 1800\nsature_b = 1300\nsature_g = 1800\nperte = 10\n",
                0,
                R"({"plan":"19|3|23|6","cycle":57,"webster_cycle":52.76,"webster_plan":[17.68,3,21.48,4.613],"critical_sum":0.5641,"lost_time":12,"mean_delay":26.13,"los":"C")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.7341,"delay":22.04,"los":"C","queue95":13.5,"queue95_m":101.3})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.7341,"delay":22.04,"los":"C","queue95":13.5,"queue95_m":101.3})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7308,"delay":28.97,"los":"C","queue95":9.232,"queue95_m":69.24})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.7308,"delay":28.97,"los":"C","queue95":9.232,"queue95_m":69.24})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.57,"delay":39.8,"los":"D","queue95":3.792,"queue95_m":28.44})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.57,"delay":39.8,"los":"D","queue95":3.792,"queue95_m":28.44}])"
                R"(,"given":{"plan":"25.25|3|20|6","cycle":60.25,"mean_delay":35.81,"los":"D")"
                R"(,"groups":[{"group":"A nord, tout droit et à droite","approach":"A nord","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.8985,"delay":44.42,"los":"D","queue95":18.44,"queue95_m":138.3})"
                R"(,{"group":"A sud, tout droit et à droite","approach":"A sud","green":"Vert voie B","flow":510,"flow_ratio":0.2833,"saturation":0.8985,"delay":44.42,"los":"D","queue95":18.44,"queue95_m":138.3})"
                R"(,{"group":"B est, voie unique","approach":"B est","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.5734,"delay":18.58,"los":"B","queue95":8.172,"queue95_m":61.29})"
                R"(,{"group":"B ouest, voie unique","approach":"B ouest","green":"Vert voie A","flow":300,"flow_ratio":0.2308,"saturation":0.5734,"delay":18.58,"los":"B","queue95":8.172,"queue95_m":61.29})"
                R"(,{"group":"A nord, à gauche","approach":"A nord","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.6025,"delay":44.49,"los":"D","queue95":4,"queue95_m":30})"
                R"(,{"group":"A sud, à gauche","approach":"A sud","green":"Vert voie G","flow":90,"flow_ratio":0.05,"saturation":0.6025,"delay":44.49,"los":"D","queue95":4,"queue95_m":30}]},"gain":9.687})"
                "\n",
                ""}};
}

// The fixture adds no state and no set-up: it exists to give the suite its name and to bring in
// `GetParam()`, typed as `Output`. GoogleTest builds a new fixture object for each row, and the
// body keeps all it needs in local variables, so no row depends on the one before it and rows can
// be run alone, reordered or filtered. Whatever is added here as a member would be built anew for
// each of the 22 rows; only a static member would carry over from one to the next.
class ProposeOutput : public testing::TestWithParam<Output> {};

// Runs the program once for the row and compares everything it gave back. The order matters: the
// demand file must be written and its path put in the arguments before the run, and removed only
// after it, when the process has read it. The lines received are then joined into one text, so
// that the table is judged as a whole, its spacing and blank lines included, rather than by
// searching it for figures. For `noTrafficText` the words become `--propose --demand <path>`, and
// the eight-line file behind that path leads to the plan `6|3|6|6`.
TEST_P(ProposeOutput, IsWrittenOutInFull) {
    // A reference is enough, since GoogleTest keeps the row for as long as the test runs, and it
    // spares a copy of texts and arguments. It is const, as `GetParam()` returns it: the row is
    // shared data and can't be edited in place, which is why the placeholder is replaced in a copy
    // of the arguments.
    const Output& call = GetParam();
    // The path is asked for once and kept, so that the write, the argument given to the program
    // and the removal all name the same file; a second call might not give the same name. It is
    // taken for each row, even the four that use the default demand, where the body writes nothing
    // to it and the program isn't told of it. This keeps the clean-up below free of a condition.
    const std::string demand = temporaryFile(".demand");
    // A copy, because the loop below overwrites an element and the row is const. The row itself
    // keeps the word `DEMAND`, whatever path this run uses, so repeating the tests in one process,
    // as with `--gtest_repeat`, finds the placeholder again instead of the path of a file already
    // removed.
    std::vector<std::string> arguments = call.arguments;
    // The reference must stay non-const: the assignment in the loop has to reach the vector's own
    // element. With a loop variable taken by value the file would still be written, but the
    // program would receive the word `DEMAND` as the name of its demand file. The loop only
    // replaces elements and neither adds nor removes any, so its iterators remain valid
    // throughout.
    for (std::string& argument : arguments) {
        // The whole element must match, case included, so the option `--demand` just before it is
        // left alone, and so are plans and numbers. A row without the placeholder skips the block:
        // no file is written, and the program is left to its default demand. That is how the first
        // four rows work, and a row with text in `demand` but no `DEMAND` among its arguments
        // would behave like them, its text unused.
        if (argument == "DEMAND") {
            // The stream is an unnamed temporary, destroyed at the end of this statement, which
            // flushes and closes the file. The text is therefore complete on disk before the
            // process starts; a stream that stayed open until the end of the test could still hold
            // it in its buffer, and the program would read an empty file. Opening for output
            // truncates whatever stood at that path, so the file holds this row's text and nothing
            // else. The text is inserted as a C string and must not be null, hence `""` and not
            // `nullptr` in rows that have no demand.
            std::ofstream(demand) << call.demand;
            // From here the vector holds what the program is to receive: `{"--propose",
            // "--demand", "DEMAND", "--jsonl"}` has become the same four words with the path in
            // third place. The number and the order of the words don't change, which matters
            // because each option is followed by its value. The comparison of this element is
            // already done, so changing it inside its own iteration has no effect on the rest of
            // the loop.
            argument = demand;
        }
    }
    // The program runs as a separate process, so the row covers the reading of the command line
    // and of the demand file, the computation, the printing and the exit status together. The
    // result keeps the two streams apart, which the refusals need: their message must be found on
    // the standard error while the standard output has nothing. The value is held in a const
    // local, so the three comparisons below judge one and the same run.
    const TraceRun run = runTrace(arguments);
    // Placed between the run and the comparisons: the process needs the file until it ends, and
    // nothing below needs it. A check that returns early, such as an `ASSERT_` macro, would leave
    // the file behind if it were put above this line. When no file stands at the path, `remove`
    // just returns false, so the rows that wrote nothing need no test here. This overload throws
    // if the system refuses the removal, and GoogleTest then reports the row as failed, by
    // default, before any comparison is made.
    std::filesystem::remove(demand);
    // The run gives the standard output as separate lines, while a row states it as one text, as
    // it would be seen on a terminal. Joining the lines, rather than splitting the expected text,
    // keeps the rows readable and lets one comparison cover them all. The string starts empty and
    // stays so if there are no lines, which is exactly what a refusal expects.
    std::string output;
    // The order of the lines is part of what is checked: plan, Webster's starting point, table,
    // then the plan to compare and the gain if there is one. The blank lines between these parts
    // count as well: each must arrive as an empty element, which the loop turns into a lone
    // newline, matching the `"\n"` literals that stand by themselves in the rows. Iterating by
    // const reference avoids copying lines that, in the JSON form, hold the whole object.
    for (const std::string& line : run.lines) {
        // The newline goes after each line, the last one included, not between lines. An expected
        // text that isn't empty must therefore end with `\n`, which is why the table rows close
        // their final sentence with it and the JSON rows add it as a last literal. The object
        // being a single line, a JSON row has exactly one newline, at its end; a second line on
        // the standard output, even an empty one, would add another and fail the row.
        output += line + '\n';
    }
    // These are `EXPECT_` checks, so a wrong status doesn't hide the two texts: all three are
    // compared and reported in the same run. That helps most when a proposal turns into a refusal,
    // since the message on the standard error then says which lane group is over capacity and by
    // how much. Of the 22 rows, three expect 1 (`oversaturated`, `oversaturatedJson` and
    // `atCapacity`) and the others 0.
    EXPECT_EQ(run.status, call.status);
    // `output` is a `std::string`, so the contents are compared, not the pointers. Both forms
    // start from unrounded values. The table rounds a queue up to whole vehicles, then counts 7.5
    // m for each: 53.32 vehicles become 54 and 405 m, beyond the 400 m of the arm, where JSON has
    // 53.32 and 399.9. A gain needn't match the delays printed beside it: 30,6 − 26,1 would be
    // 4,5, but the table says 4,4 and JSON −4.448. Columns follow their widest cell, so one longer
    // figure shifts the header and the other rows.
    EXPECT_EQ(output, call.output);
    // The successful rows rely on this line to show that the program stayed silent, and the
    // refusals to check their wording, since they have no standard output to compare. The message
    // names the best plan tried, its cycle and the limit, so it moves with the search as well as
    // with the text: `atCapacity` expects `6|2|6|6`, 24 s out of at most 24 s. An excess of 0
    // there is right, because a flow equal to the capacity is already refused.
    EXPECT_EQ(run.errors, call.errors);
}

// Without this line the suite would have a body and no rows to run it on. `ValuesIn` copies the
// rows out of the vector that `outputs()` returns, so that temporary may vanish once they are
// taken. GoogleTest builds each full name from the prefix `Demands`, the suite, the test and what
// `byName` returns, in the form `Demands/ProposeOutput.IsWrittenOutInFull/...`; a filter such as
// `*ProposeOutput*` selects the whole suite. A new case needs only a row in `outputs()`, with a
// label not yet used, and no change here.
INSTANTIATE_TEST_SUITE_P(Demands, ProposeOutput, testing::ValuesIn(outputs()), byName);

} // namespace
} // namespace carrefour::test
