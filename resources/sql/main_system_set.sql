-- The main database's SystemSet has the region-tree style and the choice of
-- folding re-posts (0: folded) as well.
ALTER TABLE SystemSet ADD COLUMN TreeStyle INTEGER;
UPDATE SystemSet SET TreeStyle = 2;
ALTER TABLE SystemSet ADD COLUMN IsNotFoldRepeat INTEGER;
UPDATE SystemSet SET IsNotFoldRepeat = 0;
