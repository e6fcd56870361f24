#!/usr/bin/python3
"""Regenerates data/countries-<lang>.dat from Debian's iso-codes package.

Each line is the two-letter code, "=", and the country's name in that language; the lines are sorted by the
name as a reader of that language would look for it. Files are UTF-8 with a byte-order mark, as the program's
text loader expects. Run: /usr/bin/python3 tools/make_countries.py   (needs the iso-codes package)
"""

import gettext
import json
import pathlib
import unicodedata

ISO_JSON = pathlib.Path("/usr/share/iso-codes/json/iso_3166-1.json")
LOCALE_DIR = pathlib.Path("/usr/share/locale")
LANGUAGES = ["cs", "en", "de", "sk"]
OUT_DIR = pathlib.Path(__file__).resolve().parent.parent / "data"

# Names the program writes into firm records and compares printed documents against; the iso-codes catalog
# uses the short forms ("Česko", "Slovensko").
OVERRIDES = {
    "cs": {"CZ": "Česká republika", "SK": "Slovenská republika"},
    "sk": {"CZ": "Česká republika", "SK": "Slovenská republika"},
    "de": {"CZ": "Tschechien", "SK": "Slowakei"},
}


def sort_key(name: str):
    # Letters without their accents first, then the accented form, so "Čad" sorts among the C's and the
    # order does not depend on the machine's locale.
    base = "".join(c for c in unicodedata.normalize("NFD", name) if not unicodedata.combining(c))
    return (base.casefold(), name)


def main() -> None:
    countries = json.loads(ISO_JSON.read_text(encoding="utf-8"))["3166-1"]
    for lang in LANGUAGES:
        known = {}
        if lang != "en":
            catalog = gettext.GNUTranslations(open(LOCALE_DIR / lang / "LC_MESSAGES" / "iso_3166-1.mo", "rb"))
            known = catalog._catalog  # msgid -> translation
        entries = []
        for c in countries:
            # The common name ("Bolivia") reads better than the official one ("Bolivia, Plurinational State of").
            candidates = [c[k] for k in ("common_name", "name") if k in c]
            name = candidates[0]
            if lang != "en":
                name = next((known[n] for n in candidates if n in known), name)
            name = OVERRIDES.get(lang, {}).get(c["alpha_2"], name)
            entries.append((c["alpha_2"], name))
        entries.sort(key=lambda e: sort_key(e[1]))
        text = "".join(f"{code}={name}\n" for code, name in entries)
        (OUT_DIR / f"countries-{lang}.dat").write_bytes(b"\xef\xbb\xbf" + text.encode("utf-8"))
        print(f"countries-{lang}.dat: {len(entries)} countries")


if __name__ == "__main__":
    main()
