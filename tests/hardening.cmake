# Tests of the dialog under hostile input and failing output.
