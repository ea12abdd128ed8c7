#!/bin/sh
# Per population, how many of seeds 1-100 of ladder_simulation meet every goal: each
# share_right_decile_N within 0.70-0.80, ability_correlation_30 at least 0.9 (0.85 with random
# clicks or time-outs), follow_lag at most 10, difficulty_correlation_200 at least 0.95. Also
# how many no ladder could meet: where even a judge who knows all but each child's start falls
# short of the correlation, or the end tenths cannot get within 0.70-0.80 on the end kinds
# (ability_correlation_30_best, share_right_decile_1_most, share_right_decile_10_least). The
# last line is normal over the task families of the whole progression (--families).
#   bench/ladder-seeds.sh [path/to/ladder_simulation] [last seed]
# Runs JOBS seeds at once (3 unless set).
set -eu
sim=${1:-build/bench/ladder_simulation}
last=${2:-100}
for run in uniform normal learners tiring random_clicks time_outs probit "normal --families"; do
    population=${run%% *}
    # shellcheck disable=SC2086 # the run's words are its arguments
    seq 1 "$last" | xargs -P "${JOBS:-3}" -I{} sh -c "'$sim' --population $run {} | tr '\n' ' '; echo" |
        awk -v p="$population" -v run="$run" -v last="$last" '
        {
            for (i = 1; i < NF; i++) v[$i] = $(i + 1)
            least = (p == "random_clicks" || p == "time_outs") ? 0.85 : 0.9
            ok = 1
            for (d = 1; d <= 10; d++) {
                x = v["share_right_decile_" d]
                if (x < 0.70 || x > 0.80) ok = 0
            }
            if (v["ability_correlation_30"] < least || v["follow_lag"] > 10 ||
                v["difficulty_correlation_200"] < 0.95) ok = 0
            met += ok
            if (v["ability_correlation_30_best"] < least || v["share_right_decile_1_most"] < 0.70 ||
                v["share_right_decile_10_least"] > 0.80) beyond++
        }
        END { printf "%s %d of %d (no ladder can meet %d)\n", run, met, last, beyond }'
done
