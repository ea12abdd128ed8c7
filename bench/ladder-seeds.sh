#!/bin/sh
# Per population, how many of seeds 1-100 of ladder_simulation meet every goal: each
# share_right_decile_N within 0.70-0.80, ability_correlation_30 at least 0.9 (0.85 with random
# clicks or time-outs), follow_lag at most 10, difficulty_correlation_200 at least 0.95.
#   bench/ladder-seeds.sh [path/to/ladder_simulation] [last seed]
set -eu
sim=${1:-build/bench/ladder_simulation}
last=${2:-100}
for population in uniform normal learners tiring random_clicks time_outs probit; do
    met=0
    for seed in $(seq 1 "$last"); do
        if "$sim" --population "$population" "$seed" | awk -v p="$population" '
            BEGIN { ok = 1; least = (p == "random_clicks" || p == "time_outs") ? 0.85 : 0.9 }
            /^share_right_decile_/ { if ($2 < 0.70 || $2 > 0.80) ok = 0 }
            /^ability_correlation_30 / { if ($2 < least) ok = 0 }
            /^follow_lag / { if ($2 > 10) ok = 0 }
            /^difficulty_correlation_200 / { if ($2 < 0.95) ok = 0 }
            END { exit ok ? 0 : 1 }'; then
            met=$((met + 1))
        fi
    done
    echo "$population $met of $last"
done
