# Shared by the orvan-cli test scripts (sourced): a temporary folder in $work, removed at exit,
# the expect check and the closing verdict.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect CODE TEXT COMMAND...: the command exits with CODE and its output contains TEXT.
expect() {
  local code=$1 text=$2
  shift 2
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  if [ "$rc" != "$code" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAIL: $* -> exit $rc (want $code), output:"
    echo "$out" | head -5
    echo "  (wanted it to contain: $text)"
    failures=$((failures + 1))
  fi
}
