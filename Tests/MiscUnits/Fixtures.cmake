qt_add_resources(test-MiscUnits string-table PREFIX /Lumora BASE MiscUnits FILES MiscUnits/SAMPLE_STRINGS.txt)
