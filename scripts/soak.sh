#!/usr/bin/env bash
# A long publishing soak under Wine: the structured publishing window
# publishes PUBLICATIONS listings (default 200) while ygz-service fails at
# random, and every press is reconciled with the service and the draft box
# (tests/win/publish/publish_soak_test.cpp; the ordinary test run makes a
# few presses). SEED repeats an earlier run's faults.
set -euo pipefail
cd "$(dirname "$0")/.."
publications=${1:-200}
seed=${2:-$(date +%s)}
bash scripts/build.sh host win64
. scripts/wine-env.sh
. scripts/xvfb.sh
export WINEPREFIX=$PWD/build/win64/wineprefix
ygz_start_display
service_dir=$PWD/build/win64/soak-service
scripts/service-fixture.sh start "$service_dir" "$PWD/build/host/service/ygz-service"
trap 'scripts/service-fixture.sh stop "$service_dir"; ygz_stop_display' EXIT
YGZ_SERVICE_DIR=$service_dir YGZ_SOAK_PUBLICATIONS=$publications YGZ_SOAK_SEED=$seed \
  scripts/wine-run.sh build/win64/tests/win/publish/win_publish_soak_test.exe
