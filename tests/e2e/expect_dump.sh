# Sourced by the end-to-end scripts. expect NAME VALUE waits until the state dump that
# $QV27_STATE_DUMP names (one JSON object) has NAME with VALUE, a number or a string without
# quotes in it, for up to $EXPECT_TRIES × 50 ms (the dump follows the view within a few tens of
# ms); a miss sets fail=1.
expect() {
  local name=$1 want=$2 got=""
  for _ in $(seq "${EXPECT_TRIES:-100}"); do
    got=$(sed -n -e "s/.*\"$name\":\"\([^\"]*\)\".*/\1/p" \
                 -e "t" -e "s/.*\"$name\":\([^,}]*\).*/\1/p" "$QV27_STATE_DUMP" 2>/dev/null || true)
    [ "$got" = "$want" ] && { echo "ok: $name=$want"; return 0; }
    sleep 0.05
  done
  echo "FAIL: $name is '$got', expected '$want'"
  fail=1
}
